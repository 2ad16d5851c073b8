#include "shell/script/sim_script.h"

#include <charconv>
#include <vector>

namespace br::sim {
namespace {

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

std::optional<int64_t> integer(std::string_view w, int64_t lo, int64_t hi) {
    int64_t v = 0;
    auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), v);
    if (ec != std::errc() || end != w.data() + w.size() || v < lo || v > hi) return std::nullopt;
    return v;
}

}  // namespace

std::optional<Command> parseLine(std::string_view line) {
    const auto w = words(line);
    Command c;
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
            auto n = integer(w[1], 0, INT64_C(1) << 40);
            if (!n) return std::nullopt;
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

}  // namespace br::sim
