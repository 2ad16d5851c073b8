// The drawn menu bar: opening, choosing, dismissing, and what it paints.
#include "shell/sdl/menu_bar.h"

#include <gtest/gtest.h>

namespace {

// Every caption becomes a solid block, 5 px a byte wide and 10 px high.
struct BlockText final : br::TextRasterizer {
    br::TextBitmap render(std::string_view utf8, double pointSize) override {
        EXPECT_EQ(pointSize, 9.0);
        br::TextBitmap b;
        b.width = static_cast<int>(utf8.size()) * 5;
        b.height = 10;
        b.coverage.assign(static_cast<size_t>(b.width) * b.height, 255);
        return b;
    }
};

int centreX(br::Rect r) { return r.x + r.w / 2; }
int centreY(br::Rect r) { return r.y + r.h / 2; }

}  // namespace

TEST(MenuBar, TitlesSitSideBySideInTheStrip) {
    BlockText text;
    br::MenuBar menu(&text);
    EXPECT_EQ(menu.titleRect(0).x, 0);
    for (int i = 0; i < br::MenuBar::kTitleCount; ++i) {
        EXPECT_EQ(menu.titleRect(i).y, 0);
        EXPECT_EQ(menu.titleRect(i).h, br::MenuBar::kHeight);
        if (i > 0) {
            EXPECT_EQ(menu.titleRect(i).x, menu.titleRect(i - 1).x + menu.titleRect(i - 1).w);
        }
    }
    // "コマンド" is 12 bytes of UTF-8: 60 px of text plus the padding.
    EXPECT_EQ(menu.titleRect(0).w, 60 + 14);
    EXPECT_EQ(menu.dropDownRect().y, br::MenuBar::kHeight);
}

TEST(MenuBar, ClickingAnItemChoosesItsCommandAndCloses) {
    const br::MenuCommand expected[] = {br::MenuCommand::Start, br::MenuCommand::Exit, br::MenuCommand::Pause,
                                        br::MenuCommand::Reset};
    BlockText text;
    for (int item = 0; item < br::MenuBar::kItemCount; ++item) {
        br::MenuBar menu(&text);
        const br::Rect title = menu.titleRect(0);
        auto out = menu.mouseDown(centreX(title), centreY(title));
        EXPECT_TRUE(out.consumed && out.changed && !out.command);
        out = menu.mouseUp(centreX(title), centreY(title));
        EXPECT_TRUE(menu.isOpen());
        EXPECT_FALSE(out.command);

        const br::Rect r = menu.itemRect(item);
        EXPECT_TRUE(menu.mouseMove(centreX(r), centreY(r)).changed);
        EXPECT_EQ(menu.hoveredItem(), item);
        out = menu.mouseDown(centreX(r), centreY(r));
        EXPECT_FALSE(out.command);
        out = menu.mouseUp(centreX(r), centreY(r));
        ASSERT_TRUE(out.command);
        EXPECT_EQ(*out.command, expected[item]);
        EXPECT_FALSE(menu.isOpen());
    }
}

TEST(MenuBar, ClosingWaysDoNothingElse) {
    BlockText text;
    br::MenuBar menu(&text);
    const br::Rect title = menu.titleRect(0);
    auto open = [&] {
        menu.mouseDown(centreX(title), centreY(title));
        menu.mouseUp(centreX(title), centreY(title));
        ASSERT_TRUE(menu.isOpen());
    };

    open();  // a second click on the title closes
    auto out = menu.mouseDown(centreX(title), centreY(title));
    EXPECT_FALSE(menu.isOpen());
    EXPECT_FALSE(out.command);

    open();  // a click in the client area closes and is used up
    out = menu.mouseDown(700, 400);
    EXPECT_TRUE(out.consumed && out.changed && !out.command);
    EXPECT_FALSE(menu.mouseUp(700, 400).command);
    EXPECT_FALSE(menu.isOpen());

    open();  // Esc closes and is used up; when closed, Esc is an ordinary key
    out = menu.escape();
    EXPECT_TRUE(out.consumed && !menu.isOpen());
    EXPECT_FALSE(menu.escape().consumed);

    open();  // a disabled title chooses nothing
    const br::Rect disabled = menu.titleRect(1);
    menu.mouseDown(centreX(disabled), centreY(disabled));
    EXPECT_FALSE(menu.mouseUp(centreX(disabled), centreY(disabled)).command);
    EXPECT_FALSE(menu.isOpen());

    open();  // losing the focus closes without using anything up
    out = menu.dismiss();
    EXPECT_TRUE(out.changed && !out.consumed && !menu.isOpen());

    // With the menu closed, the strip's clicks and releases choose nothing.
    const br::Rect item = menu.itemRect(0);
    EXPECT_FALSE(menu.mouseUp(centreX(item), centreY(item)).command);
    EXPECT_FALSE(menu.mouseDown(centreX(disabled), centreY(disabled)).command);
}

TEST(MenuBar, PaintsEnabledBlackAndDisabledGrey) {
    BlockText text;
    br::MenuBar menu(&text);
    br::Surface bar(933, br::MenuBar::kHeight, br::kWhite);
    menu.drawBar(bar);
    EXPECT_EQ(bar.at(932, 0), 0xF0F0F0u);
    EXPECT_EQ(bar.at(menu.titleRect(0).x + 7, 10), br::kBlack);
    EXPECT_EQ(bar.at(menu.titleRect(3).x + 7, 10), 0x6D6D6Du);

    menu.mouseDown(centreX(menu.titleRect(0)), 5);
    const br::Rect box = menu.dropDownRect();
    br::Surface drop(box.w, box.h, br::kWhite);
    menu.drawDropDown(drop);
    // Shortcuts end at the same right margin; captions start at the same left margin.
    const br::Rect first = menu.itemRect(0);
    const int y = centreY(first) - box.y;
    const int rightOfShortcut = first.x - box.x + first.w - 18;
    EXPECT_EQ(drop.at(rightOfShortcut - 1, y), br::kBlack);
    EXPECT_EQ(drop.at(rightOfShortcut, y), 0xF0F0F0u);
    EXPECT_EQ(drop.at(first.x - box.x + 24, y), br::kBlack);
}

// At a zoom the whole menu is that many times larger, captions drawn at that many times
// their point size, and the mouse finds the same titles and items.
TEST(MenuBar, EveryScaleIsTheSameMenuLarger) {
    struct ScaledText final : br::TextRasterizer {
        double asked = 0;
        br::TextBitmap render(std::string_view utf8, double pointSize) override {
            asked = pointSize;
            br::TextBitmap b;
            b.width = static_cast<int>(utf8.size() * pointSize * 5 / 9);
            b.height = static_cast<int>(pointSize * 10 / 9);
            b.coverage.assign(static_cast<size_t>(b.width) * b.height, 255);
            return b;
        }
    };
    const br::MenuCommand commands[] = {br::MenuCommand::Start, br::MenuCommand::Exit, br::MenuCommand::Pause,
                                        br::MenuCommand::Reset};
    ScaledText text;
    const br::MenuBar one(&text, 1);
    for (int s = 1; s <= 4; ++s) {
        br::MenuBar menu(&text, s);
        EXPECT_EQ(text.asked, 9.0 * s);
        EXPECT_EQ(menu.height(), br::MenuBar::kHeight * s);
        EXPECT_EQ(menu.titleRect(0).w, one.titleRect(0).w * s);
        EXPECT_EQ(menu.dropDownRect().w, one.dropDownRect().w * s);
        EXPECT_EQ(menu.dropDownRect().h, one.dropDownRect().h * s);
        for (int item = 0; item < br::MenuBar::kItemCount; ++item) {
            EXPECT_EQ(menu.itemRect(item).y, one.itemRect(item).y * s);
            const br::Rect title = menu.titleRect(0);
            menu.mouseDown(centreX(title), centreY(title));
            menu.mouseUp(centreX(title), centreY(title));
            ASSERT_TRUE(menu.isOpen());
            const br::Rect r = menu.itemRect(item);
            // Just inside the item's lower edge, which at scale 1 would be an item further down.
            menu.mouseDown(centreX(r), r.y + r.h - 1);
            const auto out = menu.mouseUp(centreX(r), r.y + r.h - 1);
            ASSERT_TRUE(out.command) << "scale " << s << " item " << item;
            EXPECT_EQ(*out.command, commands[item]);
        }
        // The strip takes a click anywhere in its larger height.
        EXPECT_TRUE(menu.mouseDown(500, menu.height() - 1).consumed);
        EXPECT_FALSE(menu.mouseDown(500, menu.height()).consumed);
        br::Surface bar(400, menu.height(), br::kWhite);
        menu.drawBar(bar);
        EXPECT_EQ(bar.at(menu.titleRect(0).x + 7 * s + 1, menu.height() / 2), br::kBlack) << "scale " << s;
    }
}
