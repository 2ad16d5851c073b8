#include "shell/win32/gdi_text.h"

#include <windows.h>

#include <algorithm>
#include <vector>

#include "shell/win32/utf8.h"

namespace br {
namespace {

// Faces with the Japanese glyphs, in order of preference: the user-interface faces of a
// Japanese-capable Windows, then Debian's IPA faces, which Wine takes from the system.
constexpr const wchar_t* kFaces[] = {L"MS UI Gothic", L"Meiryo UI", L"Yu Gothic UI", L"Meiryo",
                                     L"Yu Gothic", L"MS PGothic", L"IPAPGothic", L"IPAGothic"};

int CALLBACK noteFound(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
    *reinterpret_cast<bool*>(found) = true;
    return 0;
}

bool installed(HDC dc, const wchar_t* face) {
    LOGFONTW wanted{};
    wanted.lfCharSet = DEFAULT_CHARSET;
    lstrcpynW(wanted.lfFaceName, face, LF_FACESIZE);
    bool found = false;
    EnumFontFamiliesExW(dc, &wanted, noteFound, reinterpret_cast<LPARAM>(&found), 0);
    return found;
}

}  // namespace

GdiText::GdiText() : dc_(CreateCompatibleDC(nullptr)) {
    for (const wchar_t* face : kFaces)
        if (dc_ && installed(dc_, face)) {
            face_ = face;
            break;
        }
}

GdiText::~GdiText() {
    for (auto& [pixels, font] : fonts_) DeleteObject(font);
    if (dc_) DeleteDC(dc_);
}

HFONT GdiText::fontOf(int pixels) {
    if (auto it = fonts_.find(pixels); it != fonts_.end()) return it->second;
    // A negative height asks for the em size, as a point size at 96 dpi means.
    HFONT font = CreateFontW(-pixels, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_TT_PRECIS,
                             CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY, DEFAULT_PITCH | FF_SWISS,
                             face_.empty() ? nullptr : face_.c_str());
    if (font) fonts_[pixels] = font;
    return font;
}

TextBitmap GdiText::render(std::string_view utf8, double pointSize) {
    TextBitmap bitmap;
    const int pixels = textPixelSize(pointSize);
    if (utf8.empty() || pixels <= 0 || !dc_) return bitmap;
    HFONT font = fontOf(pixels);
    if (!font) return bitmap;
    SelectObject(dc_, font);
    TEXTMETRICW metrics{};
    if (!GetTextMetricsW(dc_, &metrics)) return bitmap;

    // The box is the face's whole line, so every caption of one size sits on one baseline.
    const int ascent = metrics.tmAscent;
    const MAT2 identity{{0, 1}, {0, 0}, {0, 0}, {0, 1}};
    TextLine line;
    int pen = 0;
    for (const wchar_t c : wide(utf8)) {
        GLYPHMETRICS gm{};
        const DWORD size = GetGlyphOutlineW(dc_, c, GGO_GRAY8_BITMAP, &gm, 0, nullptr, &identity);
        if (size == GDI_ERROR) continue;
        PlacedGlyph glyph;
        glyph.x = pen + gm.gmptGlyphOrigin.x;
        glyph.y = ascent - gm.gmptGlyphOrigin.y;
        if (size > 0) {
            std::vector<uint8_t> gray(size);
            GetGlyphOutlineW(dc_, c, GGO_GRAY8_BITMAP, &gm, size, gray.data(), &identity);
            // Rows are padded to whole 32-bit words; levels run 0 to 64.
            const int pitch = (static_cast<int>(gm.gmBlackBoxX) + 3) & ~3;
            glyph.width = static_cast<int>(gm.gmBlackBoxX);
            glyph.height = static_cast<int>(gm.gmBlackBoxY);
            glyph.coverage.resize(static_cast<size_t>(glyph.width) * glyph.height);
            for (int y = 0; y < glyph.height; ++y)
                for (int x = 0; x < glyph.width; ++x) {
                    const int level = std::min<int>(gray[static_cast<size_t>(y) * pitch + x], 64);
                    glyph.coverage[static_cast<size_t>(y) * glyph.width + x] = static_cast<uint8_t>((level * 255 + 32) / 64);
                }
            line.add(std::move(glyph));
        }
        pen += gm.gmCellIncX;
        line.penAt(pen);
    }
    return line.bitmap(metrics.tmAscent + metrics.tmDescent);
}

}  // namespace br
