#pragma once

#include <cstddef>
#include <string_view>

namespace br {

struct EmbeddedFile {
    const unsigned char* data;
    size_t size;
};

// The pictures built into the executable, by their file name under assets/; {nullptr, 0}
// for an unknown name.
EmbeddedFile embeddedAsset(std::string_view name);

}  // namespace br
