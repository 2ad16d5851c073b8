/*
 * Records every sound request before the one-voice rule decides whether it is heard; the record
 * keeps the first kListed requests in full.
 */
#include "shell/sound/sound_cues.h"

namespace br {

void SoundCues::request(SoundKind kind, std::string_view name) {
    requests_.add(kind, name);
    if (kind == SoundKind::Effect) {
        if (output_.busy()) return;
    } else {
        output_.stopAll();
    }
    output_.start(name);
}

}  // namespace br

namespace br {

void SoundRequests::add(SoundKind kind, std::string_view file) {
    // Once 1000 requests are listed, each later one only raises leftOff.
    if (listed.size() >= kListed) {
        ++leftOff;
        return;
    }
    std::string request(kind == SoundKind::Effect ? "playEffect " : "playFanfare ");
    request += file;
    listed.push_back(std::move(request));
}

}  // namespace br
