// Standard input, output and error in binary, as on Linux: Windows' C library would end
// every printed line in CR LF and stop reading at a Ctrl+Z byte. Linked into each Windows
// program, so the driver prints the Linux driver's bytes and reads a script as written.
#include <fcntl.h>
#include <io.h>

#include <cstdio>

namespace {

const bool binaryStdio = [] {
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    return true;
}();

}  // namespace
