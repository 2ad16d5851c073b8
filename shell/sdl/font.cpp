#include "shell/sdl/font.h"

#include <SDL_ttf.h>
#include <dlfcn.h>
#include <fontconfig/fontconfig.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>

namespace br {
namespace {

// fontconfig is needed only to choose the face, once at start-up. It is loaded for that
// and unloaded after, so its code and tables do not stay in the game's memory for the
// whole match (about 300 KB resident). The pointers carry the functions' own names, so the
// code below reads as plain fontconfig calls; they are set only inside TtfText::choose().
#define BR_FONTCONFIG_FUNCTIONS(X)                                                                  \
    X(FcInit) X(FcFini) X(FcNameParse) X(FcConfigSubstitute) X(FcDefaultSubstitute) X(FcFontMatch) \
    X(FcFontSort) X(FcFontSetDestroy) X(FcPatternDestroy) X(FcPatternGetString)                     \
    X(FcPatternGetInteger) X(FcPatternGetCharSet) X(FcCharSetHasChar)
#define BR_FONTCONFIG_POINTER(name) decltype(&::name) name = nullptr;
BR_FONTCONFIG_FUNCTIONS(BR_FONTCONFIG_POINTER)
#undef BR_FONTCONFIG_POINTER

// The library with every function found, or null.
void* loadFontconfig() {
    void* library = dlopen("libfontconfig.so.1", RTLD_NOW | RTLD_LOCAL);
    if (!library) return nullptr;
    bool found = true;
#define BR_FONTCONFIG_LOAD(name) \
    found = found && (name = reinterpret_cast<decltype(name)>(dlsym(library, #name))) != nullptr;
    BR_FONTCONFIG_FUNCTIONS(BR_FONTCONFIG_LOAD)
#undef BR_FONTCONFIG_LOAD
    if (found) return library;
    dlclose(library);
    return nullptr;
}

void unloadFontconfig(void* library) {
#define BR_FONTCONFIG_CLEAR(name) name = nullptr;
    BR_FONTCONFIG_FUNCTIONS(BR_FONTCONFIG_CLEAR)
#undef BR_FONTCONFIG_CLEAR
    dlclose(library);
}

// Every character the menu and the labels need from a Japanese face.
constexpr char32_t kCaptionChars[] = U"コマンド開始終了一時停止リセット";

struct Face {
    std::string file;
    std::string family;
    long index = 0;
};

std::string familyOf(FcPattern* pattern) {
    FcChar8* family = nullptr;
    if (FcPatternGetString(pattern, FC_FAMILY, 0, &family) == FcResultMatch && family)
        return reinterpret_cast<const char*>(family);
    return {};
}

bool hasFamily(FcPattern* pattern, const char* wanted) {
    FcChar8* family = nullptr;
    for (int i = 0; FcPatternGetString(pattern, FC_FAMILY, i, &family) == FcResultMatch; ++i)
        if (family && std::strcmp(reinterpret_cast<const char*>(family), wanted) == 0) return true;
    return false;
}

std::optional<Face> faceOf(FcPattern* pattern) {
    FcChar8* file = nullptr;
    if (FcPatternGetString(pattern, FC_FILE, 0, &file) != FcResultMatch || !file) return std::nullopt;
    int index = 0;
    FcPatternGetInteger(pattern, FC_INDEX, 0, &index);
    // The upper bits name an instance of a variable font; SDL2_ttf wants the face only.
    return Face{reinterpret_cast<const char*>(file), familyOf(pattern), index & 0xFFFF};
}

bool charsetCovers(FcPattern* pattern) {
    FcCharSet* charset = nullptr;
    if (FcPatternGetCharSet(pattern, FC_CHARSET, 0, &charset) != FcResultMatch) return true;
    for (char32_t c : std::u32string_view(kCaptionChars))
        if (!FcCharSetHasChar(charset, c)) return false;
    return true;
}

bool isProportional(FcPattern* pattern) {
    int spacing = FC_PROPORTIONAL;
    FcPatternGetInteger(pattern, FC_SPACING, 0, &spacing);
    return spacing == FC_PROPORTIONAL;
}

// fontconfig's own coverage data can be optimistic; ask the face itself.
bool reallyCovers(const Face& face) {
    TTF_Font* font = TTF_OpenFontIndex(face.file.c_str(), 12, face.index);
    if (!font) return false;
    bool all = true;
    for (char32_t c : std::u32string_view(kCaptionChars))
        if (!TTF_GlyphIsProvided32(font, c)) all = false;
    TTF_CloseFont(font);
    return all;
}

FcPattern* matchPattern(const char* name) {
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(name));
    if (!pattern) return nullptr;
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    return match;
}

// A proportional Gothic like the one the captions were set in. Asked for a family it does
// not have, fontconfig quietly answers with another, so the answer is checked by name.
std::optional<Face> preferredFace() {
    FcPattern* match = matchPattern("IPAPGothic");
    std::optional<Face> face;
    if (match && hasFamily(match, "IPAPGothic")) face = faceOf(match);
    if (match) FcPatternDestroy(match);
    if (face && reallyCovers(*face)) return face;
    return std::nullopt;
}

// True when one of the candidate's family names is among the families the request was
// expanded to (for "sans-serif", the system's sans faces in its order of preference).
bool familyRequested(FcPattern* candidate, FcPattern* request) {
    FcChar8* family = nullptr;
    for (int i = 0; FcPatternGetString(candidate, FC_FAMILY, i, &family) == FcResultMatch; ++i)
        if (family && hasFamily(request, reinterpret_cast<const char*>(family))) return true;
    return false;
}

// Any face for Japanese that really draws the captions. The captions were set in a
// proportional Gothic, so a proportional sans face comes first, then any proportional one,
// and a fixed-width one only last (the first answer for lang=ja is usually fixed-width).
std::optional<Face> japaneseFace() {
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif:lang=ja"));
    if (!pattern) return std::nullopt;
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    FcFontSet* set = FcFontSort(nullptr, pattern, FcFalse, nullptr, &result);
    std::optional<Face> found;
    for (int pass = 0; set && pass < 3 && !found; ++pass) {
        for (int i = 0; i < set->nfont && !found; ++i) {
            FcPattern* candidate = set->fonts[i];
            const bool proportional = isProportional(candidate);
            const bool fits = pass == 0 ? proportional && familyRequested(candidate, pattern)
                            : pass == 1 ? proportional
                                        : true;
            if (!fits || !charsetCovers(candidate)) continue;
            auto face = faceOf(candidate);
            if (face && reallyCovers(*face)) found = face;
        }
    }
    if (set) FcFontSetDestroy(set);
    FcPatternDestroy(pattern);
    return found;
}

std::optional<Face> anySansFace() {
    FcPattern* match = matchPattern("sans-serif");
    std::optional<Face> face;
    if (match) {
        face = faceOf(match);
        FcPatternDestroy(match);
    }
    if (face) {
        TTF_Font* font = TTF_OpenFontIndex(face->file.c_str(), 12, face->index);
        if (!font) return std::nullopt;
        TTF_CloseFont(font);
    }
    return face;
}

}  // namespace

int TtfText::pixelSize(double pointSize) {
    return static_cast<int>(std::lround(pointSize * 96.0 / 72.0));
}

FontChoice TtfText::choose() {
    FontChoice choice;
    // The candidates are opened to check their glyphs; the library's count of users keeps
    // this apart from the text drawer's own start.
    if (TTF_Init() != 0) return choice;
    void* fontconfig = loadFontconfig();
    if (!fontconfig || !FcInit()) {
        choice.warning = "fontconfig is not available; text is not drawn";
        if (fontconfig) unloadFontconfig(fontconfig);
        TTF_Quit();
        return choice;
    }
    std::optional<Face> face = preferredFace();
    if (!face) face = japaneseFace();
    if (!face) {
        face = anySansFace();
        if (face)
            choice.warning = "no font with Japanese glyphs found, the menu shows empty boxes; install "
                             "fonts-ipafont-gothic";
    }
    // The face is chosen: fontconfig's configuration and caches (a few hundred kilobytes)
    // are handed back now, and the library with them.
    FcFini();
    unloadFontconfig(fontconfig);
    TTF_Quit();
    if (!face) {
        choice.warning = "no usable font found; text is not drawn";
        return choice;
    }
    choice.file = face->file;
    choice.family = face->family;
    choice.index = face->index;
    return choice;
}

TtfText::TtfText(const FontChoice& choice) {
    if (TTF_Init() != 0) {
        std::fprintf(stderr, "beachrally: cannot start the font library (%s); text is not drawn\n",
                     TTF_GetError());
        return;
    }
    ttfReady_ = true;
    if (!choice.warning.empty()) std::fprintf(stderr, "beachrally: %s\n", choice.warning.c_str());
    file_ = choice.file;
    family_ = choice.family;
    index_ = choice.index;
}

TtfText::~TtfText() {
    if (font_) TTF_CloseFont(font_);
    if (ttfReady_) TTF_Quit();
}

TTF_Font* TtfText::fontFor(int pixels) {
    if (fontFailed_) return nullptr;
    if (font_ && pixels == fontPixels_) return font_;
    // SDL2_ttf sizes at 72 dpi, where a point is a pixel.
    if (!font_) font_ = TTF_OpenFontIndex(file_.c_str(), pixels, index_);
    else if (TTF_SetFontSize(font_, pixels) != 0) {
        TTF_CloseFont(font_);
        font_ = nullptr;
    }
    if (!font_) {
        // Said once; the game goes on without text.
        std::fprintf(stderr, "beachrally: cannot open font %s at %d px (%s)\n", file_.c_str(), pixels,
                     TTF_GetError());
        fontFailed_ = true;
        return nullptr;
    }
    fontPixels_ = pixels;
    return font_;
}

TextBitmap TtfText::render(std::string_view utf8, double pointSize) {
    TextBitmap bitmap;
    if (utf8.empty() || !hasFont()) return bitmap;
    const int pixels = pixelSize(pointSize);
    if (pixels <= 0) return bitmap;
    TTF_Font* font = fontFor(pixels);
    if (!font) return bitmap;

    const std::string text(utf8);
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!rendered) return bitmap;
    SDL_Surface* argb = rendered->format->format == SDL_PIXELFORMAT_ARGB8888
                            ? rendered
                            : SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
    if (argb) {
        bitmap.width = argb->w;
        bitmap.height = argb->h;
        bitmap.coverage.resize(static_cast<size_t>(argb->w) * argb->h);
        SDL_LockSurface(argb);
        for (int y = 0; y < argb->h; ++y) {
            const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) +
                                                              static_cast<size_t>(y) * argb->pitch);
            for (int x = 0; x < argb->w; ++x)
                bitmap.coverage[static_cast<size_t>(y) * argb->w + x] = static_cast<uint8_t>(row[x] >> 24);
        }
        SDL_UnlockSurface(argb);
        if (argb != rendered) SDL_FreeSurface(argb);
    }
    SDL_FreeSurface(rendered);
    return bitmap;
}

}  // namespace br
