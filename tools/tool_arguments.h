// The command line both tools read the same way: -h/--help and -V/--version answered at
// once, "--" ends the options, and any other word starting with '-' (but "-" itself) is an
// option they do not know.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace br::tools {

// Says what was wrong and where help is; the status for a bad command line.
inline int usage(const char* program, const std::string& why) {
    std::fprintf(stderr, "%s: %s\nTry '%s --help' for more information.\n", program, why.c_str(), program);
    return 2;
}

// The words that are not options go to `files`. Returns -1 to go on, or the status to
// exit with once help, the version or a complaint has been printed.
inline int readArguments(int argc, char** argv, const char* program, const char* help,
                         std::vector<const char*>& files) {
    bool endOfOptions = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (!endOfOptions && (arg == "-h" || arg == "--help")) {
            std::fputs(help, stdout);
            return 0;
        }
        if (!endOfOptions && (arg == "-V" || arg == "--version")) {
            std::printf("%s %s\n", program, BEACHRALLY_VERSION);
            return 0;
        }
        if (!endOfOptions && arg == "--") {
            endOfOptions = true;
            continue;
        }
        if (!endOfOptions && arg.size() > 1 && arg[0] == '-')
            return usage(program, "unrecognized option '" + std::string(arg) + "'");
        files.push_back(argv[i]);
    }
    return -1;
}

}  // namespace br::tools
