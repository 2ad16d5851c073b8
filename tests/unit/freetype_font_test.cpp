// Text through fontconfig + FreeType.
#include "shell/freetype/font.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

TEST(FontText, RendersCaptionsAsCoverage) {
    br::FontText text;
    if (!text.hasFont()) GTEST_SKIP() << "no font installed";
    EXPECT_TRUE(text.render("", 20.25).coverage.empty());
    const br::TextBitmap caption = text.render("コマンド", 9);
    ASSERT_GT(caption.width, 0);
    EXPECT_EQ(caption.coverage.size(), static_cast<size_t>(caption.width) * caption.height);
    EXPECT_EQ(*std::max_element(caption.coverage.begin(), caption.coverage.end()), 255);
    // A larger size draws larger.
    EXPECT_GT(text.render("0", 26.25).height, text.render("0", 20.25).height);
}

// Broken UTF-8 is drawn (as replacement glyphs) rather than cut short or read past.
TEST(FontText, DrawsMalformedUtf8) {
    br::FontText text;
    if (!text.hasFont()) GTEST_SKIP() << "no font installed";
    const int whole = text.render("0-0", 20.25).width;
    for (const char* bad : {"0-\xE3\x82", "\xFF" "0", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80"}) {
        const br::TextBitmap b = text.render(bad, 20.25);
        EXPECT_GT(b.width, 0) << bad;
        EXPECT_EQ(b.coverage.size(), static_cast<size_t>(b.width) * b.height) << bad;
    }
    EXPECT_GT(text.render("0-0\xE3\x82", 20.25).width, whole);
}

// A face file that is not a font (gone, a directory, empty, garbage) leaves the game without
// text, not without a game.
TEST(FontText, BadFaceFileDrawsNothing) {
    const std::string dir = ::testing::TempDir() + "br_font_files";
    std::filesystem::create_directories(dir);
    std::ofstream(dir + "/empty.ttf").close();
    std::ofstream(dir + "/garbage.ttf") << std::string(4096, '\x5A');
    for (const char* name : {"/missing.ttf", "", "/empty.ttf", "/garbage.ttf"}) {
        br::FontChoice choice;
        choice.file = dir + name;
        br::FontText text(choice);
        EXPECT_TRUE(text.render("0", 20.25).coverage.empty()) << name;
        EXPECT_TRUE(text.render("0", 20.25).coverage.empty()) << name;  // said once, then quiet
    }
}

// With fontconfig offering nothing usable the face is read from the given files; when they
// are missing too, the warning names them and the package that brings them.
TEST(FontText, FallbackFilesWhenFontconfigOffersNothing) {
    const std::string dir = ::testing::TempDir() + "br_font_fallback";
    std::filesystem::create_directories(dir);
    std::ofstream(dir + "/fonts.conf") << "<?xml version=\"1.0\"?>\n<fontconfig><cachedir>" << dir
                                       << "/cache</cachedir></fontconfig>\n";
    const char* saved = std::getenv("FONTCONFIG_FILE");
    const std::string savedValue = saved ? saved : "";
    setenv("FONTCONFIG_FILE", (dir + "/fonts.conf").c_str(), 1);

    const std::string missing = dir + "/missing.ttf";
    const char* none[] = {missing.c_str()};
    const br::FontChoice gone = br::FontText::choose(none);
    EXPECT_TRUE(gone.file.empty());
    EXPECT_EQ(gone.warning, "fontconfig offers no usable font and " + missing +
                                " is missing; text is not drawn; install fonts-ipafont-gothic");

    const bool ipaInstalled = std::filesystem::exists(br::kIpaGothicFiles[0]);
    const br::FontChoice found = br::FontText::choose();
    if (saved) setenv("FONTCONFIG_FILE", savedValue.c_str(), 1);
    else unsetenv("FONTCONFIG_FILE");
    if (!ipaInstalled) GTEST_SKIP() << "fonts-ipafont-gothic not installed";
    EXPECT_EQ(found.file, br::kIpaGothicFiles[0]);
    EXPECT_EQ(found.warning, "");
    br::FontText text(found);
    EXPECT_GT(text.render("コマンド", 9).width, 0);
}
