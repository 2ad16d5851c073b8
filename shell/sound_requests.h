// The sound requests made since the driver last printed its state, as it lists them: the
// first kListed in full, the rest only counted, so memory stays bounded however long a
// script or a recorded session runs between two prints. The headless backend and the
// recorder keep them the same way, so a replay prints what the recording holds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace br {

struct SoundRequests {
    static constexpr size_t kListed = 1000;

    // `mode` is playEffect or playFanfare.
    void add(std::string_view mode, std::string_view file) {
        if (listed.size() >= kListed) {
            ++leftOff;
            return;
        }
        std::string request(mode);
        request += ' ';
        request += file;
        listed.push_back(std::move(request));
    }
    void clear() {
        listed.clear();
        leftOff = 0;
    }

    std::vector<std::string> listed;
    uint64_t leftOff = 0;  // requests made once `listed` was full
};

}  // namespace br
