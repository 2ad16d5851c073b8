/*
 * Opens the replay script and has checkScript check it line by line into kept; an open failure is
 * printed under the program's name, and the stream is closed however the check ends.
 */
#include "shell/desktop/replay_file.h"

#include <cstdio>

#include "shell/script/script_reader.h"
#include "shell/script/window_replay.h"

namespace br::sim {

bool readReplay(const std::string& path, std::string& kept, const char* program) {
    std::string error;
    std::FILE* in = openScript(path, error);
    if (!in) {
        std::fprintf(stderr, "%s: %s\n", program, error.c_str());
        return false;
    }
    kept.clear();
    const bool ok = checkScript(in, program, &kept);
    std::fclose(in);
    return ok;
}

}  // namespace br::sim
