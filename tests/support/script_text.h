// A script held in memory, read as a stdio stream, for the tests and the fuzz target to
// hand the readers that take a FILE.
#pragma once

#include <cstdio>
#include <string>

namespace br::sim {

class ScriptText {
public:
    // fmemopen wants a buffer even for nothing at all.
    explicit ScriptText(const std::string& text)
        : file_(fmemopen(const_cast<char*>(text.empty() ? "" : text.data()), text.size(), "r")) {}
    ~ScriptText() {
        if (file_) std::fclose(file_);
    }
    ScriptText(const ScriptText&) = delete;
    ScriptText& operator=(const ScriptText&) = delete;
    std::FILE* file() const { return file_; }

private:
    std::FILE* file_;
};

}  // namespace br::sim
