/*
 * Decodes the pictures built into the executable into a Pictures record, fetching each by file
 * name through readOne, which puts that name in front of any error. Both entry points read the
 * sprite sheet, the net and the icons alike, and stop at the first failure. They differ only in
 * whether the background is kept as a full bitmap or turned from an indexed picture into runs.
 */
#include "shell/embedded_pictures.h"

#include "scene/picture_files.h"
#include "shell/embedded_assets.h"

namespace br {
namespace {

constexpr const char* kIconFiles[kIconCount] = {
    "arrow_down.ico", "arrow_up.ico", "arrow_left.ico",     "arrow_right.ico",
    "red_down.ico",   "red_up.ico",   "serve_computer.ico", "serve_player.ico"};

// Read writes its own message into error, and that message is then prefixed with the file's name.
template <typename Out, typename Read>
bool readOne(const char* name, Out& out, Read read, std::string& error) {
    const EmbeddedFile file = embeddedAsset(name);
    if (!file.data) {
        error = std::string(name) + ": not built into the program";
        return false;
    }
    if (read(file.data, file.size, out, error)) return true;
    error = std::string(name) + ": " + error;
    return false;
}

// A named wrapper picks the Surface overload of readBitmap, which readOne cannot deduce from the
// overloaded name.
bool readBitmapFile(const uint8_t* d, size_t n, Surface& s, std::string& e) { return readBitmap(d, n, s, e); }

bool readAllButTheBackground(Pictures& out, std::string& error) {
    if (!readOne("sprites.bmp", out.spriteSheet, readBitmapFile, error)) return false;
    if (!readOne("net.bmp", out.net, readBitmapFile, error)) return false;
    for (int i = 0; i < kIconCount; ++i)
        if (!readOne(kIconFiles[i], out.icons[i], readIcon, error)) return false;
    return true;
}

}  // namespace

bool readEmbeddedPictures(Pictures& out, std::string& error) {
    return readOne("background.bmp", out.background, readBitmapFile, error) && readAllButTheBackground(out, error);
}

bool readEmbeddedPictures(Pictures& out, RunPicture& background, std::string& error) {
    IndexedPicture beach;
    auto readIndexed = [](const uint8_t* d, size_t n, IndexedPicture& p, std::string& e) { return readBitmap(d, n, p, e); };
    if (!readOne("background.bmp", beach, readIndexed, error)) return false;
    // The indexed pixels are handed over with the width as the row length; beach is a local, so
    // its full pixels are freed on return.
    background = RunPicture(beach.width, beach.height, beach.indices.data(), static_cast<size_t>(beach.width),
                            beach.palette.data(), static_cast<int>(beach.palette.size()));
    return readAllButTheBackground(out, error);
}

}  // namespace br
