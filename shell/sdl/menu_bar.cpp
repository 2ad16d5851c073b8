/*
 * Lays out and draws the window's menu strip and its single drop-down, and turns mouse and key
 * input into Outcomes. The constructor renders every caption once and derives all rectangles from
 * caption widths times the scale. Later calls only read those rectangles and change open_ and
 * hovered_. A press on the first title toggles the drop-down, a release over an item closes it and
 * reports that item's command, moves track the hovered item, and escape or dismiss close it.
 * drawBar and drawDropDown paint into surfaces the caller supplies, the drop-down in coordinates
 * relative to dropDownRect().
 */
#include "shell/sdl/menu_bar.h"

#include <algorithm>

#include "shell/menu_model.h"

namespace br {
namespace {

constexpr Color kBarColor = bgr(0xF0, 0xF0, 0xF0);
constexpr Color kTextColor = kBlack;
constexpr Color kDisabledText = bgr(0x6D, 0x6D, 0x6D);
constexpr Color kHighlight = bgr(0xCC, 0xE8, 0xFF);
constexpr Color kHighlightEdge = bgr(0x99, 0xD1, 0xFF);
constexpr Color kDropDownEdge = bgr(0x97, 0x97, 0x97);

constexpr int kTitlePad = 7;      // left and right of a title's caption
constexpr int kItemHeight = 22;
constexpr int kItemLeftPad = 24;  // where a check mark would sit
constexpr int kShortcutGap = 28;
constexpr int kItemRightPad = 18;
constexpr int kBorder = 1;

// The header's fixed counts must match the shared menu table: one display-only title per item,
// plus the drop-down's own title.
static_assert(MenuBar::kItemCount == kMenuItems.size() && MenuBar::kTitleCount == 1 + kMenuItems.size());

// Without a font the captions are invisible, but their places keep a sensible size.
int estimatedWidth(const std::string& utf8) {
    // Only bytes that start a UTF-8 character are counted (continuation bytes 10xxxxxx are
    // skipped). An ASCII one counts one glyph and any other two, at six pixels each: "Ab" gives
    // 12.
    int glyphs = 0;
    for (unsigned char c : utf8)
        if ((c & 0xC0) != 0x80) glyphs += c < 0x80 ? 1 : 2;
    return glyphs * 6;
}

void fillRect(Surface& s, Rect r, Color c) {
    // When r lies wholly left of or past the surface, x1 ends below x0, and the std::max below
    // keeps the fill range empty rather than reversed.
    const int x0 = std::max(r.x, 0), x1 = std::min(r.x + r.w, s.width());
    const int y0 = std::max(r.y, 0), y1 = std::min(r.y + r.h, s.height());
    for (int y = y0; y < y1; ++y) {
        Color* row = s.row(y);
        std::fill(row + x0, row + std::max(x0, x1), c);
    }
}

// An outline `line` pixels thick inside r.
void frameRect(Surface& s, Rect r, Color c, int line) {
    // The four strips overlap at the corners, so a rectangle narrower or lower than twice the line
    // comes out filled whole.
    fillRect(s, {r.x, r.y, r.w, line}, c);
    fillRect(s, {r.x, r.y + r.h - line, r.w, line}, c);
    fillRect(s, {r.x, r.y, line, r.h}, c);
    fillRect(s, {r.x + r.w - line, r.y, line, r.h}, c);
}

uint8_t mix(uint8_t from, uint8_t to, unsigned alpha) {
    // Rounds to the nearest value for alpha 0..255: mix(0, 255, 128) = (0 + 32640 + 127) / 255 =
    // 128.
    return static_cast<uint8_t>((from * (255 - alpha) + to * alpha + 127) / 255);
}

// Tints the coverage with the colour over whatever is already there.
void drawText(Surface& s, const TextBitmap& text, int x, int y, Color c) {
    for (int ty = 0; ty < text.height; ++ty) {
        const int sy = y + ty;
        if (sy < 0 || sy >= s.height()) continue;
        Color* row = s.row(sy);
        for (int tx = 0; tx < text.width; ++tx) {
            const int sx = x + tx;
            if (sx < 0 || sx >= s.width()) continue;
            // Coverage is stored row by row, text.width bytes per row. Zero coverage leaves the
            // pixel untouched.
            const unsigned a = text.coverage[static_cast<size_t>(ty) * text.width + tx];
            if (a == 0) continue;
            const Color bg = row[sx];
            row[sx] = bgr(mix(red(bg), red(c), a), mix(green(bg), green(c), a), mix(blue(bg), blue(c), a));
        }
    }
}

// Division truncates toward zero: box 20 and text 13 give top + 3, while a 25-high bitmap gives
// top - 2 and drawText clips it.
int centredTop(const TextBitmap& text, int top, int height) { return top + (height - text.height) / 2; }

}  // namespace

MenuBar::Caption MenuBar::makeCaption(TextRasterizer* text, std::string utf8) {
    Caption caption;
    caption.text = std::move(utf8);
    // Captions grow with the zoom: at scale 2 they are rendered at 18 points.
    if (text) caption.bitmap = text->render(caption.text, kPointSize * scale_);
    // An empty bitmap, from no rasterizer or nothing drawn, falls back to the estimate, scaled
    // like every other size.
    caption.width = caption.bitmap.width > 0 ? caption.bitmap.width : estimatedWidth(caption.text) * scale_;
    return caption;
}

MenuBar::MenuBar(TextRasterizer* text, int scale) : scale_(std::max(scale, 1)) {
    const int s = scale_;
    int x = 0;
    for (int i = 0; i < kTitleCount; ++i) {
        // Title 0 opens the drop-down; title i shows the reminder for item i - 1.
        titleText_[i] = makeCaption(text, i == 0 ? std::string(kMenuTitle) : reminderTitle(kMenuItems[i - 1]));
        // Titles run left to right, each its caption plus padding on both sides, as high as the
        // strip.
        titles_[i] = {x, 0, titleText_[i].width + 2 * kTitlePad * s, height()};
        x += titles_[i].w;
    }
    int captionWidth = 0, shortcutWidth = 0;
    for (int i = 0; i < kItemCount; ++i) {
        itemText_[i] = makeCaption(text, std::string(kMenuItems[i].caption));
        shortcutText_[i] = makeCaption(text, shortcutText(kMenuItems[i]));
        captionWidth = std::max(captionWidth, itemText_[i].width);
        shortcutWidth = std::max(shortcutWidth, shortcutText_[i].width);
    }
    // The box hangs under the first title, as wide as the widest caption and widest shortcut side
    // by side with the paddings, gap and both borders.
    dropDown_ = {titles_[0].x, height(),
                 2 * kBorder * s + kItemLeftPad * s + captionWidth + kShortcutGap * s + shortcutWidth + kItemRightPad * s,
                 2 * kBorder * s + kItemCount * kItemHeight * s};
}

Rect MenuBar::itemRect(int item) const {
    const int s = scale_;
    // Items stack inside the border: at scale 1, item 2 starts 1 + 44 = 45 pixels below the box's
    // top.
    return {dropDown_.x + kBorder * s, dropDown_.y + (kBorder + item * kItemHeight) * s, dropDown_.w - 2 * kBorder * s,
            kItemHeight * s};
}

int MenuBar::itemAt(int x, int y) const {
    // While the menu is closed, no point is an item, so releases and moves match nothing.
    if (!open_) return -1;
    for (int i = 0; i < kItemCount; ++i)
        if (itemRect(i).contains(x, y)) return i;
    return -1;
}

MenuBar::Outcome MenuBar::setHovered(int item) {
    Outcome out;
    out.changed = item != hovered_;
    hovered_ = item;
    return out;
}

MenuBar::Outcome MenuBar::mouseDown(int x, int y) {
    Outcome out;
    if (titles_[0].contains(x, y)) {
        open_ = !open_;
        hovered_ = -1;
        out.consumed = out.changed = true;
        return out;
    }
    if (open_) {
        // A press on an item waits for its release; anywhere else it only closes the menu.
        out.consumed = true;
        // A press inside the box keeps it open; the release picks the item.
        if (dropDown_.contains(x, y)) return out;
        open_ = false;
        hovered_ = -1;
        out.changed = true;
        return out;
    }
    // The display-only titles and the rest of the strip take the click and do nothing.
    out.consumed = y >= 0 && y < height();
    return out;
}

MenuBar::Outcome MenuBar::mouseUp(int x, int y) {
    Outcome out;
    const int item = itemAt(x, y);
    if (item < 0) {
        // While open, or on the strip, a release off every item is still the menu's, so the
        // release after opening the title never reaches the game.
        out.consumed = open_ || (y >= 0 && y < height());
        return out;
    }
    open_ = false;
    hovered_ = -1;
    out.consumed = out.changed = true;
    out.command = kMenuItems[item].command;
    return out;
}

MenuBar::Outcome MenuBar::mouseMove(int x, int y) {
    if (!open_) return {};
    // changed is set only when the hovered item differs, so moving within one item needs no
    // redraw.
    Outcome out = setHovered(itemAt(x, y));
    out.consumed = true;
    return out;
}

MenuBar::Outcome MenuBar::escape() {
    Outcome out;
    if (!open_) return out;
    open_ = false;
    hovered_ = -1;
    out.consumed = out.changed = true;
    return out;
}

MenuBar::Outcome MenuBar::dismiss() {
    Outcome out = escape();
    // Unlike Esc, the focus change is not used up and goes on to others.
    out.consumed = false;
    return out;
}

void MenuBar::drawBar(Surface& bar) const {
    const int s = scale_;
    bar.fill(kBarColor);
    if (open_) {
        fillRect(bar, titles_[0], kHighlight);
        frameRect(bar, titles_[0], kHighlightEdge, s);
    }
    for (int i = 0; i < kTitleCount; ++i) {
        const TextBitmap& text = titleText_[i].bitmap;
        // Only the drop-down's title is drawn in the normal colour; the others look disabled.
        drawText(bar, text, titles_[i].x + kTitlePad * s, centredTop(text, 0, height()),
                 i == 0 ? kTextColor : kDisabledText);
    }
}

void MenuBar::drawDropDown(Surface& box) const {
    const int s = scale_;
    box.fill(kBarColor);
    frameRect(box, {0, 0, box.width(), box.height()}, kDropDownEdge, s);
    for (int i = 0; i < kItemCount; ++i) {
        Rect r = itemRect(i);
        // Item rectangles are in window coordinates; the box surface starts at its own corner.
        r.x -= dropDown_.x;
        r.y -= dropDown_.y;
        if (i == hovered_) {
            const Rect highlight{r.x + 2 * s, r.y, r.w - 4 * s, r.h};
            fillRect(box, highlight, kHighlight);
            frameRect(box, highlight, kHighlightEdge, s);
        }
        const TextBitmap& caption = itemText_[i].bitmap;
        drawText(box, caption, r.x + kItemLeftPad * s, centredTop(caption, r.y, r.h), kTextColor);
        const TextBitmap& shortcut = shortcutText_[i].bitmap;
        // The shortcut is right-aligned by its recorded width, which is the estimate when nothing
        // was rendered.
        drawText(box, shortcut, r.x + r.w - kItemRightPad * s - shortcutText_[i].width,
                 centredTop(shortcut, r.y, r.h), kTextColor);
    }
}

}  // namespace br
