// beachrally: the game in an SDL window (shell/desktop/game_main.cpp starts it).
#include "shell/desktop/game_main.h"
#include "shell/sdl/sdl_platform.h"

int main(int argc, char** argv) {
    return br::playGame(argc, argv, [](std::string& error) -> std::unique_ptr<br::Platform> {
        return br::SdlPlatform::create(error);
    });
}
