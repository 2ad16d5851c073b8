// Label and menu text: the face found through fontconfig, drawn by FreeType.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "scene/text.h"

typedef struct FT_LibraryRec_* FT_Library;
typedef struct FT_FaceRec_* FT_Face;

namespace br {

// The face the text is drawn in, and what to tell the user about the choice (empty when all
// is well).
struct FontChoice {
    std::string file;
    long index = 0;
    std::string warning;
};

// Where Debian's fonts-ipafont-gothic puts its faces, the proportional one first: read
// directly when fontconfig offers no usable face at all (a broken or empty configuration).
inline constexpr const char* kIpaGothicFiles[] = {
    "/usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf",
    "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf",
};

class FontText final : public TextRasterizer {
public:
    // Looks for the face: fontconfig's configuration and every candidate checked for the
    // captions' glyphs, then the files of `fallback`. Prints nothing; fontconfig is loaded
    // for this and unloaded again.
    static FontChoice choose(std::span<const char* const> fallback = kIpaGothicFiles);

    // Uses the chosen face; when there is none the game runs without text. The choice's
    // warning is said on stderr.
    explicit FontText(const FontChoice& choice);
    FontText() : FontText(choose()) {}
    ~FontText();
    FontText(const FontText&) = delete;
    FontText& operator=(const FontText&) = delete;

    TextBitmap render(std::string_view utf8, double pointSize) override;

    bool hasFont() const { return !file_.empty(); }

private:
    FT_Face faceAt(int pixels);

    std::string file_;
    long index_ = 0;
    FT_Library library_ = nullptr;
    // One face, set to each size as it is asked for: every face opened costs the font's
    // tables again (hundreds of kilobytes for a Japanese font), and text is rendered rarely
    // (the compositor keeps what it rendered).
    FT_Face face_ = nullptr;
    int facePixels_ = 0;
    bool faceFailed_ = false;
};

}  // namespace br
