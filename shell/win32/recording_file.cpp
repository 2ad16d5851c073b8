// EXTENSION: where a Windows recording goes: a file of its own (or a pipe or console a
// program reads). The desktop's own is shell/posix/recording_file.cpp; this is the same
// promise in Windows' terms. The path is UTF-8, so any name the command line can hold works.
#include <windows.h>

#include <algorithm>
#include <string>

#include "shell/script/recorder.h"
#include "shell/win32/utf8.h"

namespace br {
namespace {

// Windows' own words for an error, as one line of UTF-8.
std::string systemMessage(DWORD error) {
    wchar_t* text = nullptr;
    const DWORD n = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                       FORMAT_MESSAGE_IGNORE_INSERTS | FORMAT_MESSAGE_MAX_WIDTH_MASK,
                                   nullptr, error, 0, reinterpret_cast<LPWSTR>(&text), 0, nullptr);
    std::string out = n > 0 && text ? utf8(std::wstring_view(text, n)) : std::string();
    if (text) LocalFree(text);
    while (!out.empty() && (out.back() == ' ' || out.back() == '.' || out.back() == '\r' || out.back() == '\n'))
        out.pop_back();
    return out.empty() ? "error " + std::to_string(error) : out;
}

class HandleSink final : public RecordingSink {
public:
    explicit HandleSink(HANDLE handle) : handle_(handle) {}
    ~HandleSink() override { CloseHandle(handle_); }

    Written write(std::string_view data) override {
        Written out;
        while (out.bytes < data.size()) {
            DWORD wrote = 0;
            const DWORD asked = static_cast<DWORD>(std::min<size_t>(data.size() - out.bytes, 1u << 20));
            if (!WriteFile(handle_, data.data() + out.bytes, asked, &wrote, nullptr)) {
                const DWORD error = GetLastError();
                out.failure = error == ERROR_NO_DATA || error == ERROR_BROKEN_PIPE ? "nothing reads it any more"
                                                                                   : systemMessage(error);
                break;
            }
            if (wrote == 0) break;  // a pipe's reader is behind: the rest waits for the next write
            out.bytes += wrote;
        }
        return out;
    }

    void sync() override { FlushFileBuffers(handle_); }

    // A pipe tells no writer when its reader has taken more: look again a little later.
    void waitForReader(int ms) override { Sleep(static_cast<DWORD>(ms)); }

private:
    HANDLE handle_;
};

}  // namespace

std::unique_ptr<Recorder> Recorder::open(const std::string& path, std::string& error) {
    auto refuse = [&](const std::string& why) {
        error = "cannot write the recording " + path + ": " + why;
        return nullptr;
    };
    // Shared for reading only: while this game records, a second one cannot open the file
    // to write, and someone may still look at it. Opened without emptying it: a file
    // another game is recording to is refused whole; it is emptied once it is ours.
    const HANDLE handle = CreateFileW(wide(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD why = GetLastError();
        if (why == ERROR_SHARING_VIOLATION) return refuse("another game is recording to it");
        if (why == ERROR_PIPE_BUSY) return refuse("no program is reading this pipe (start the reader first)");
        return refuse(systemMessage(why));
    }
    switch (GetFileType(handle)) {
    case FILE_TYPE_DISK:
        if (!SetEndOfFile(handle)) {
            const DWORD why = GetLastError();
            CloseHandle(handle);
            return refuse(systemMessage(why));
        }
        break;
    case FILE_TYPE_PIPE: {
        // A slow reader never holds the game up: a full pipe takes nothing, and the recorder
        // keeps what it has not taken.
        DWORD mode = PIPE_READMODE_BYTE | PIPE_NOWAIT;
        SetNamedPipeHandleState(handle, &mode, nullptr, nullptr);
        break;
    }
    default: break;  // a console takes lines as they come
    }
    return std::make_unique<Recorder>(std::make_unique<HandleSink>(handle));
}

}  // namespace br
