// beachrally: start-up. Decode the pictures, open the window, run the load handler, then
// deliver events until the window is closed.
#include <cstdio>
#include <string>

#include "shell/form1.h"
#include "shell/sdl/picture_decode.h"
#include "shell/sdl/sdl_platform.h"

int main(int, char**) {
    std::string error;
    br::Pictures pictures;
    // The background is kept as runs of one colour, not as two megabytes of pixels.
    br::RunPicture background;
    if (!br::decodePictures(pictures, background, error)) {
        std::fprintf(stderr, "beachrally: cannot decode the built-in pictures: %s\n", error.c_str());
        return 1;
    }
    auto platform = br::SdlPlatform::create(error);
    if (!platform) {
        std::fprintf(stderr, "beachrally: %s\n", error.c_str());
        return 1;
    }
    br::Form1 form(*platform, pictures, background);
    form.Form_Load();
    form.core.run();
    return 0;
}
