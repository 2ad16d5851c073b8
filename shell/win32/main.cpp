// beachrally for Windows: the game in a native window (shell/desktop/game_main.cpp starts
// it, as on Linux), its messages on the console it was started from.
#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <string>
#include <vector>

#include "shell/desktop/game_main.h"
#include "shell/win32/utf8.h"
#include "shell/win32/win32_platform.h"

namespace {

// A window program started from a console prints nowhere of its own: --help, --version
// and the game's one-line messages go to the console it was started from, when there is
// one and the output is not already redirected.
void useParentConsole() {
    const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    const HANDLE err = GetStdHandle(STD_ERROR_HANDLE);
    const bool outRedirected = out && out != INVALID_HANDLE_VALUE;
    const bool errRedirected = err && err != INVALID_HANDLE_VALUE;
    if ((outRedirected && errRedirected) || !AttachConsole(ATTACH_PARENT_PROCESS)) return;
    if (!outRedirected) std::freopen("CONOUT$", "w", stdout);
    if (!errRedirected) std::freopen("CONOUT$", "w", stderr);
}

// The command line as Windows holds it, in UTF-16, turned into UTF-8: file names in any
// script, whatever the system's code page, reach the files (C's own argv is in the code page).
std::vector<std::string> utf8Arguments(int argc, char** argv) {
    std::vector<std::string> out;
    int n = 0;
    if (LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &n)) {
        for (int i = 0; i < n; ++i) out.push_back(br::utf8(wide[i]));
        LocalFree(wide);
    } else {
        out.assign(argv, argv + argc);
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    useParentConsole();
    const std::vector<std::string> arguments = utf8Arguments(argc, argv);
    std::vector<const char*> args;
    for (const std::string& a : arguments) args.push_back(a.c_str());
    return br::playGame(static_cast<int>(args.size()), args.data(), [](std::string& error) -> std::unique_ptr<br::Platform> {
        return br::Win32Platform::create(error);
    });
}
