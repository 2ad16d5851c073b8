/*
 * Prints the match and scene state as one JSON line and writes single named values back into it.
 * printState and setValue walk the same field and property lists, so every printed name can also
 * be set. JsonObject builds the object text as keys are added, and appendString escapes each
 * string. store parses and range-checks a value for the field's own type before writing it.
 */
#include "shell/script/sim_state_io.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <type_traits>

namespace br::sim {
namespace {

void appendNumber(std::string& out, float v) {
    char buf[40];
    // %.9g gives back the exact float, so 0.1f prints as 0.100000001.
    std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(v));
    out += buf;
}

void appendString(std::string& out, std::string_view s) {
    out += '"';
    for (char ch : s) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += ch;
        } else if (c < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            out += buf;
        } else {
            out += ch;
        }
    }
    out += '"';
}

template <class T>
void appendValue(std::string& out, const T& v) {
    if constexpr (std::is_same_v<T, bool>) out += v ? "true" : "false";
    else if constexpr (std::is_same_v<T, float>) appendNumber(out, v);
    else out += std::to_string(v);
}

class JsonObject {
public:
    template <class T>
    void add(std::string_view key, const T& v) {
        open(key);
        // Strings and C strings are quoted and escaped; bools, floats and integers are written
        // bare.
        if constexpr (std::is_convertible_v<T, std::string_view>) appendString(out_, v);
        else appendValue(out_, v);
    }
    void addRaw(std::string_view key, const std::string& raw) {
        open(key);
        // Written as given, without escaping: the caller passes ready JSON such as the sounds
        // array.
        out_ += raw;
    }
    std::string finish() { return out_ + "}"; }

private:
    void open(std::string_view key) {
        // No comma goes before the first key, when out_ holds only the opening brace.
        out_ += out_.size() == 1 ? "" : ",";
        appendString(out_, key);
        out_ += ':';
    }
    std::string out_ = "{";
};

std::optional<double> parseDouble(std::string_view s) {
    // Copied so that strtod sees a terminated string. The end check refuses trailing text, and inf
    // or nan are refused as not finite.
    std::string text(s);
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    if (end != text.c_str() + text.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::optional<long long> parseInteger(std::string_view s, long long lo, long long hi) {
    long long v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size() || v < lo || v > hi) return std::nullopt;
    return v;
}

template <class T>
bool store(T& field, std::string_view value) {
    if constexpr (std::is_same_v<T, bool>) {
        // "-1" counts as true besides "true"; any other text leaves the field as it was.
        if (value == "true" || value == "-1") field = true;
        else if (value == "false" || value == "0") field = false;
        else return false;
    } else if constexpr (std::is_same_v<T, float>) {
        auto v = parseDouble(value);
        // Checked against the float range first, so "1e39" is refused instead of being stored as
        // infinity.
        if (!v || std::fabs(*v) > 3.4e38) return false;
        field = static_cast<float>(*v);
    } else {
        // The field type's own limits bound the value, so an out-of-range number is refused, not
        // wrapped.
        auto v = parseInteger(value, std::numeric_limits<T>::min(), std::numeric_limits<T>::max());
        if (!v) return false;
        field = static_cast<T>(*v);
    }
    return true;
}

// Scene properties by their printed names; `f` sees each as (name, reference).
template <class S, class F>
void forEachProperty(S& s, F&& f) {
    f("Shape1.Left", s.Shape1.Left);
    f("Shape1.Top", s.Shape1.Top);
    f("Pic1.Left", s.Pic1.Left);
    f("Pic1.Top", s.Pic1.Top);
    f("Pic2.Left", s.Pic2.Left);
    f("Pic2.Top", s.Pic2.Top);
    f("Image4.Left", s.Image4.Left);
    f("Image4.Top", s.Image4.Top);
    f("Shape1.FillColor", s.Shape1.FillColor);
    f("Label2.Caption", s.Label2.Caption);
    f("Label3.Caption", s.Label3.Caption);
    f("Label5.Caption", s.Label5.Caption);
    f("Label16.Caption", s.Label16.Caption);
    f("Label17.Caption", s.Label17.Caption);
    f("Image2(0).Visible", s.Image2[0].Visible);
    f("Image2(1).Visible", s.Image2[1].Visible);
}

}  // namespace

std::string printState(const MatchState& m, const Scene& s, unsigned timer1, unsigned timer2,
                       const std::vector<std::string>& sounds, uint64_t soundsLeftOff) {
    JsonObject o;
    // Keys always come in the same order: match fields, scene properties, the two timer intervals,
    // then sounds.
    forEachField(m, [&](const char* name, const auto& v) { o.add(name, v); });
    forEachProperty(s, [&](const char* name, const auto& v) { o.add(name, v); });
    o.add("Timer1.Interval", timer1);
    o.add("Timer2.Interval", timer2);
    std::string list = "[";
    for (size_t i = 0; i < sounds.size(); ++i) {
        if (i) list += ',';
        appendString(list, sounds[i]);
    }
    o.addRaw("sounds", list + "]");
    if (soundsLeftOff > 0) o.addRaw("sounds_left_off", std::to_string(soundsLeftOff));
    return o.finish();
}

bool setValue(MatchState& m, Scene& s, std::string_view name, std::string_view value) {
    bool found = false, ok = false;
    auto visit = [&](const char* n, auto& field) {
        // Only the first field with this name is written; later ones are passed over.
        if (found || name != n) return;
        found = true;
        if constexpr (std::is_same_v<std::decay_t<decltype(field)>, std::string>) {
            field = std::string(value);
            ok = true;
        } else {
            ok = store(field, value);
        }
    };
    forEachField(m, visit);
    forEachProperty(s, visit);
    // store writes only after its checks pass, so a refused set leaves the field unchanged.
    return found && ok;
}

}  // namespace br::sim
