// The sound requests made since the driver last printed its state, as it lists them: the
// first kListed in full, the rest only counted, so memory stays bounded however long a
// script or a recorded session runs between two prints.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace br {

enum class SoundKind;

struct SoundRequests {
    static constexpr size_t kListed = 1000;

    void add(SoundKind kind, std::string_view file);
    void clear() {
        listed.clear();
        leftOff = 0;
    }

    // In the driver's words: "playEffect shot.wav", "playFanfare win.wav".
    std::vector<std::string> listed;
    uint64_t leftOff = 0;  // requests made once `listed` was full
};

}  // namespace br
