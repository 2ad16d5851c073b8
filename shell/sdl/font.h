// Label and menu text through fontconfig and SDL2_ttf.
#pragma once

#include <string>
#include <string_view>

#include "scene/text.h"

typedef struct _TTF_Font TTF_Font;

namespace br {

// The face the text is drawn in, as fontconfig found it, and what to tell the user about
// the choice (empty when all is well).
struct FontChoice {
    std::string file;
    std::string family;
    long index = 0;
    std::string warning;
};

class TtfText final : public TextRasterizer {
public:
    // Looks for the face: fontconfig's configuration and every candidate checked for the
    // captions' glyphs. Prints nothing; fontconfig is loaded for this and unloaded again.
    static FontChoice choose();

    // Uses the chosen face; when there is none the game runs without text. The choice's
    // warning is said on stderr.
    explicit TtfText(const FontChoice& choice);
    TtfText() : TtfText(choose()) {}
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
    // One face, set to each size as it is asked for: every face opened costs the font's
    // tables again (hundreds of kilobytes for a Japanese font), and text is rendered rarely
    // (the compositor keeps what it rendered).
    TTF_Font* font_ = nullptr;
    int fontPixels_ = 0;
    bool fontFailed_ = false;
};

}  // namespace br
