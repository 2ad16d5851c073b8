/*
 * Turns script lines into Command values and back, and reads the version from a recording's first
 * line. parseLine splits a line into words, picks the command by its first word and word count,
 * and range-checks every number through integer(). formatLine writes a line that parseLine reads
 * back as the same command. A blank or '#' line parses to a None command rather than failing, so
 * only lines outside the language are refused.
 */
#include "shell/script/sim_script.h"

#include <charconv>
#include <cstdint>
#include <string>
#include <vector>

namespace br::sim {
namespace {

// Splits on spaces, tabs and carriage returns and skips runs of them, so "  step\t 3\r" gives
// "step" and "3"; a newline is not a separator.
std::vector<std::string_view> words(std::string_view line) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        size_t j = i;
        while (j < line.size() && line[j] != ' ' && line[j] != '\t' && line[j] != '\r') ++j;
        if (j > i) out.push_back(line.substr(i, j - i));
        i = j;
    }
    return out;
}

// Accepts only a whole word that is a decimal number inside [lo, hi]. from_chars takes no leading
// '+' or space, trailing text fails the end check, and a value too big for int64 fails through ec.
std::optional<int64_t> integer(std::string_view w, int64_t lo, int64_t hi) {
    int64_t v = 0;
    auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), v);
    if (ec != std::errc() || end != w.data() + w.size() || v < lo || v > hi) return std::nullopt;
    return v;
}

bool allDigits(std::string_view w) {
    return !w.empty() && w.find_first_not_of("0123456789") == std::string_view::npos;
}

}  // namespace

std::optional<Command> parseLine(std::string_view line, std::string* why) {
    // Preset so that every refusal below carries a reason; only the count check writes a more
    // precise one.
    if (why) *why = "not a script line";
    const auto w = words(line);
    Command c;
    // Blank and comment lines come back as a None command, not as a failure.
    if (w.empty() || w[0][0] == '#') return c;
    const std::string_view verb = w[0];
    if (verb == "key" && w.size() == 3 && (w[1] == "down" || w[1] == "up")) {
        auto code = integer(w[2], 0, 255);
        if (!code) return std::nullopt;
        c.kind = w[1] == "down" ? Command::Kind::KeyDown : Command::Kind::KeyUp;
        c.number = *code;
        return c;
    }
    if (verb == "menu" && w.size() == 2) {
        if (w[1] == "start") c.kind = Command::Kind::MenuStart;
        else if (w[1] == "pause") c.kind = Command::Kind::MenuPause;
        else if (w[1] == "reset") c.kind = Command::Kind::MenuReset;
        else return std::nullopt;
        return c;
    }
    if ((verb == "step" || verb == "anim") && w.size() <= 2) {
        c.kind = verb == "step" ? Command::Kind::Step : Command::Kind::Anim;
        c.number = 1;
        if (w.size() == 2) {
            auto n = integer(w[1], 0, kMostRepeats);
            if (!n) {
                // Only an all-digit word gets this reason, because it can only have failed by
                // size, even past int64. Words like "-1" or "3x" keep "not a script line".
                if (why && allDigits(w[1]))
                    *why = "count above " + std::to_string(kMostRepeats) + ", the most a line may ask for";
                return std::nullopt;
            }
            c.number = *n;
        }
        return c;
    }
    if (verb == "set" && w.size() >= 2) {
        c.kind = Command::Kind::Set;
        c.name = std::string(w[1]);
        // A caption may hold spaces ("YOU  WIN  !!"): the value is the rest of the line.
        const size_t at = line.find(w[1]) + w[1].size();
        std::string_view rest = line.substr(at);
        if (!rest.empty() && (rest[0] == ' ' || rest[0] == '\t')) rest.remove_prefix(1);
        while (!rest.empty() && (rest.back() == '\r' || rest.back() == '\n')) rest.remove_suffix(1);
        c.value = std::string(rest);
        return c;
    }
    if (verb == "width" && w.size() == 2) {
        auto v = integer(w[1], 0, 1 << 20);
        if (!v) return std::nullopt;
        c.kind = Command::Kind::Width;
        c.number = *v;
        return c;
    }
    if (verb == "print" && w.size() == 1) {
        c.kind = Command::Kind::Print;
        return c;
    }
    return std::nullopt;
}

std::string formatLine(const Command& c) {
    using Kind = Command::Kind;
    const std::string count = c.number == 1 ? "" : " " + std::to_string(c.number);
    switch (c.kind) {
    case Kind::None: return {};
    case Kind::KeyDown: return "key down " + std::to_string(c.number);
    case Kind::KeyUp: return "key up " + std::to_string(c.number);
    case Kind::MenuStart: return "menu start";
    case Kind::MenuPause: return "menu pause";
    case Kind::MenuReset: return "menu reset";
    case Kind::Step: return "step" + count;
    case Kind::Anim: return "anim" + count;
    case Kind::Set: return "set " + c.name + " " + c.value;
    case Kind::Width: return "width " + std::to_string(c.number);
    case Kind::Print: return "print";
    }
    return {};
}

int recordingVersion(std::string_view firstLine) {
    constexpr std::string_view kStart = "# beachrally recording";
    // "# beachrally recording: ..." with no number gives 1, and "# beachrally recording 2: ..."
    // gives 2. Anything else after the prefix, or an empty or non-digit number, gives 0.
    if (!firstLine.starts_with(kStart)) return 0;
    std::string_view rest = firstLine.substr(kStart.size());
    if (rest.starts_with(":")) return 1;
    if (!rest.starts_with(" ")) return 0;
    rest.remove_prefix(1);
    const size_t colon = rest.find(':');
    if (colon == std::string_view::npos || colon == 0) return 0;
    const std::string_view number = rest.substr(0, colon);
    if (!allDigits(number)) return 0;
    // A number too large for an int is still a version, and a newer one than ours.
    const auto v = integer(number, 0, INT32_MAX);
    return v ? static_cast<int>(*v) : INT32_MAX;
}

}  // namespace br::sim
