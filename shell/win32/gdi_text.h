// Label text through GDI: each glyph's antialiased outline from the system's own font
// rasteriser, in a face every Japanese-capable Windows has (IPAGothic under Wine), at the
// size asked for, so the captions stay sharp at every zoom.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "scene/text.h"

struct HDC__;
struct HFONT__;

namespace br {

class GdiText final : public TextRasterizer {
public:
    GdiText();
    ~GdiText();
    GdiText(const GdiText&) = delete;
    GdiText& operator=(const GdiText&) = delete;

    TextBitmap render(std::string_view utf8, double pointSize) override;

    // The face chosen, as Windows names it; empty when none of ours is installed and the
    // system's default face draws the text.
    const std::wstring& face() const { return face_; }

private:
    HFONT__* fontOf(int pixels);

    HDC__* dc_;
    std::wstring face_;
    std::map<int, HFONT__*> fonts_;  // by pixel size: the sizes of the labels at one zoom or two
};

}  // namespace br
