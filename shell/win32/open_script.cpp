// EXTENSION: opening a script by name on Windows.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "shell/script/script_reader.h"

namespace br::sim {

// Windows has no pipes among its files to wait for, and a name that is UTF-8 (the game turns
// its command line into UTF-8) must be opened by its wide form.
std::FILE* openScript(const std::string& path, std::string& error) {
    const std::filesystem::path name(std::u8string(path.begin(), path.end()));
    std::FILE* in = ::_wfopen(name.c_str(), L"rb");
    if (!in) error = "cannot read " + path + ": " + std::strerror(errno);
    return in;
}

}  // namespace br::sim
