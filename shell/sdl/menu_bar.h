// The window's menu bar, drawn by us above the client area: the "コマンド" drop-down with
// the four commands, then four disabled titles that only show the shortcuts. Layout, mouse
// and open/close state are plain logic; drawing goes into our own surfaces, so none of it
// needs SDL.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "scene/rect.h"
#include "scene/surface.h"
#include "scene/text.h"
#include "shell/platform/platform.h"

namespace br {

class MenuBar {
public:
    static constexpr int kHeight = 20;
    static constexpr int kTitleCount = 5;  // the drop-down title, then four display-only ones
    static constexpr int kItemCount = 4;
    static constexpr double kPointSize = 9;

    // What an input did to the menu: whether it was the menu's (and so goes nowhere else),
    // whether the menu must be drawn again, and the command chosen, if any.
    struct Outcome {
        bool consumed = false;
        bool changed = false;
        std::optional<MenuCommand> command;
    };

    // text may be null or draw nothing; the menu then works without captions.
    // EXTENSION: at a scale above 1 (the window's zoom) every size is that many times
    // larger and the captions are drawn at that many times their point size.
    explicit MenuBar(TextRasterizer* text, int scale = 1);

    // The strip's height in window pixels: kHeight at scale 1.
    int height() const { return kHeight * scale_; }

    Outcome mouseDown(int x, int y);
    Outcome mouseUp(int x, int y);
    Outcome mouseMove(int x, int y);
    // Esc closes an open drop-down and is used up doing so.
    Outcome escape();
    // Focus went elsewhere: an open drop-down closes.
    Outcome dismiss();

    bool isOpen() const { return open_; }
    int hoveredItem() const { return hovered_; }
    Rect titleRect(int title) const { return titles_[title]; }
    Rect itemRect(int item) const;  // in window coordinates
    Rect dropDownRect() const { return dropDown_; }

    // The strip, as wide as the surface; the surface must be height() high.
    void drawBar(Surface& bar) const;
    // The open drop-down, into a surface of dropDownRect()'s size.
    void drawDropDown(Surface& box) const;

private:
    struct Caption {
        std::string text;
        TextBitmap bitmap;
        int width = 0;
    };
    Caption makeCaption(TextRasterizer* text, std::string utf8);
    int itemAt(int x, int y) const;
    Outcome setHovered(int item);

    std::array<Caption, kTitleCount> titleText_;
    std::array<Caption, kItemCount> itemText_;
    std::array<Caption, kItemCount> shortcutText_;
    int scale_ = 1;
    std::array<Rect, kTitleCount> titles_;
    Rect dropDown_;
    bool open_ = false;
    int hovered_ = -1;
};

}  // namespace br
