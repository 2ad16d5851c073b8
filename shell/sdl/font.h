// Label and menu text through fontconfig and SDL2_ttf.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "scene/text.h"

typedef struct _TTF_Font TTF_Font;

namespace br {

class TtfText final : public TextRasterizer {
public:
    // Picks the face once; when there is none the game runs without text (said once on
    // stderr).
    TtfText();
    ~TtfText();
    TtfText(const TtfText&) = delete;
    TtfText& operator=(const TtfText&) = delete;

    TextBitmap render(std::string_view utf8, double pointSize) override;

    bool hasFont() const { return !file_.empty(); }
    const std::string& family() const { return family_; }
    const std::string& file() const { return file_; }

    // Pixels per em for a point size on a 96 dpi screen.
    static int pixelSize(double pointSize);

private:
    TTF_Font* fontFor(int pixels);

    std::string file_;
    std::string family_;
    long index_ = 0;
    bool ttfReady_ = false;
    bool fontconfigReady_ = false;
    std::map<int, TTF_Font*> fonts_;
};

}  // namespace br
