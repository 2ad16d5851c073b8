#include "shell/freetype/font.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <fontconfig/fontconfig.h>
#include <sys/stat.h>
#include <unistd.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYSTEM_H

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>
#include <vector>

#include "shell/menu_model.h"

namespace br {
namespace {

// fontconfig is needed only to choose the face, once at start-up. It is loaded for that
// and unloaded after, so its code and tables do not stay in the game's memory for the
// whole match (about 300 KB resident). The pointers carry the functions' own names, so the
// code below reads as plain fontconfig calls; they are set only inside FontText::choose().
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

// FreeType's own file access maps the whole font, and every table it reads then pulls
// its neighbours into the game's memory with it: about a megabyte of a Japanese font, for
// the few dozen glyphs we draw. Reading through a stream keeps only what FreeType asked
// for.
unsigned long readFont(FT_Stream stream, unsigned long offset, unsigned char* buffer, unsigned long count) {
    // A count of 0 is a seek, answered 0 when the place is inside the file.
    if (count == 0) return offset <= stream->size ? 0 : 1;
    const int fd = static_cast<int>(stream->descriptor.value);
    unsigned long done = 0;
    while (done < count) {
        const ssize_t n = pread(fd, buffer + done, count - done, static_cast<off_t>(offset + done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<unsigned long>(n);
    }
    return done;
}

void closeFont(FT_Stream stream) {
    close(static_cast<int>(stream->descriptor.value));
    delete stream;
}

FT_Error openFace(FT_Library library, const std::string& file, long index, FT_Face* face) {
    const int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return FT_Err_Cannot_Open_Resource;
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size <= 0) {
        close(fd);
        return FT_Err_Cannot_Open_Resource;
    }
    auto* stream = new FT_StreamRec{};
    stream->size = static_cast<unsigned long>(st.st_size);
    stream->descriptor.value = fd;
    stream->read = readFont;
    stream->close = closeFont;
    FT_Open_Args args{};
    args.flags = FT_OPEN_STREAM;
    args.stream = stream;
    // FreeType closes the stream itself, also when the face cannot be opened.
    return FT_Open_Face(library, &args, index, face);
}


struct Face {
    std::string file;
    long index = 0;
};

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
    // The upper bits name an instance of a variable font; we want the face only.
    return Face{reinterpret_cast<const char*>(file), index & 0xFFFF};
}

bool charsetCovers(FcPattern* pattern) {
    FcCharSet* charset = nullptr;
    if (FcPatternGetCharSet(pattern, FC_CHARSET, 0, &charset) != FcResultMatch) return true;
    // Every character the menu needs from a Japanese face.
    for (char32_t c : captionCharacters())
        if (!FcCharSetHasChar(charset, c)) return false;
    return true;
}

bool isProportional(FcPattern* pattern) {
    int spacing = FC_PROPORTIONAL;
    FcPatternGetInteger(pattern, FC_SPACING, 0, &spacing);
    return spacing == FC_PROPORTIONAL;
}

// fontconfig's own coverage data can be optimistic; ask the face itself.
bool reallyCovers(FT_Library library, const Face& face) {
    FT_Face ft = nullptr;
    if (openFace(library, face.file, face.index, &ft) != 0) return false;
    bool all = true;
    // Every character the menu needs from a Japanese face.
    for (char32_t c : captionCharacters())
        if (FT_Get_Char_Index(ft, c) == 0) all = false;
    FT_Done_Face(ft);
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
std::optional<Face> preferredFace(FT_Library library) {
    FcPattern* match = matchPattern("IPAPGothic");
    std::optional<Face> face;
    if (match && hasFamily(match, "IPAPGothic")) face = faceOf(match);
    if (match) FcPatternDestroy(match);
    if (face && reallyCovers(library, *face)) return face;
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
std::optional<Face> japaneseFace(FT_Library library) {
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
            if (face && reallyCovers(library, *face)) found = face;
        }
    }
    if (set) FcFontSetDestroy(set);
    FcPatternDestroy(pattern);
    return found;
}

std::optional<Face> anySansFace(FT_Library library) {
    FcPattern* match = matchPattern("sans-serif");
    std::optional<Face> face;
    if (match) {
        face = faceOf(match);
        FcPatternDestroy(match);
    }
    if (face) {
        FT_Face ft = nullptr;
        if (openFace(library, face->file, face->index, &ft) != 0) return std::nullopt;
        FT_Done_Face(ft);
    }
    return face;
}

// The first of `files` that opens as a face and draws the captions.
std::optional<Face> faceFromFiles(FT_Library library, std::span<const char* const> files) {
    for (const char* file : files) {
        const Face face{file, 0};
        if (reallyCovers(library, face)) return face;
    }
    return std::nullopt;
}

// The fallback files named for a message: "a or b".
std::string listed(std::span<const char* const> files) {
    std::string out;
    for (size_t i = 0; i < files.size(); ++i) out += (i == 0 ? "" : " or ") + std::string(files[i]);
    return out;
}

// Malformed sequences become U+FFFD, one per bad byte.
std::u32string decodeUtf8(std::string_view text) {
    static constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
    std::u32string out;
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const size_t extra = lead < 0x80 ? 0 : (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : 4;
        bool ok = extra < 4 && extra < text.size() - i;
        char32_t c = ok ? lead & (extra == 0 ? 0x7F : 0x3F >> extra) : 0;
        for (size_t k = 1; ok && k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            ok = (next & 0xC0) == 0x80;
            c = (c << 6) | (next & 0x3F);
        }
        ok = ok && c >= kSmallest[extra] && c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF);
        out.push_back(ok ? c : U'\uFFFD');
        i += ok ? extra + 1 : 1;
    }
    return out;
}

// 26.6 fixed point to whole pixels.
int floor26(FT_Pos v) { return static_cast<int>(v >> 6); }
int ceil26(FT_Pos v) { return static_cast<int>((v + 63) >> 6); }
int round26(FT_Pos v) { return static_cast<int>((v + 32) >> 6); }

// The glyph slot's bitmap as 8-bit coverage (a bitmap-only face renders 1 bit a pixel).
bool copyCoverage(const FT_Bitmap& bitmap, PlacedGlyph& glyph) {
    if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY && bitmap.pixel_mode != FT_PIXEL_MODE_MONO) return false;
    glyph.width = static_cast<int>(bitmap.width);
    glyph.height = static_cast<int>(bitmap.rows);
    glyph.coverage.resize(static_cast<size_t>(glyph.width) * glyph.height);
    const int grays = bitmap.num_grays > 1 ? bitmap.num_grays - 1 : 1;
    for (int y = 0; y < glyph.height; ++y) {
        const unsigned char* row = bitmap.buffer + static_cast<std::ptrdiff_t>(y) * bitmap.pitch;
        for (int x = 0; x < glyph.width; ++x) {
            const int value = bitmap.pixel_mode == FT_PIXEL_MODE_MONO
                                  ? ((row[x >> 3] >> (7 - (x & 7))) & 1) * 255
                                  : row[x] * 255 / grays;
            glyph.coverage[static_cast<size_t>(y) * glyph.width + x] = static_cast<uint8_t>(value);
        }
    }
    return true;
}

}  // namespace

FontChoice FontText::choose(std::span<const char* const> fallback) {
    FontChoice choice;
    // The candidates are opened to check their glyphs, with a FreeType of their own.
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) {
        choice.warning = "cannot start FreeType; text is not drawn";
        return choice;
    }
    std::optional<Face> face;
    std::string nonJapanese;
    void* fontconfig = loadFontconfig();
    if (fontconfig && FcInit()) {
        face = preferredFace(library);
        if (!face) face = japaneseFace(library);
        if (!face) {
            face = anySansFace(library);
            if (face)
                nonJapanese = "no font with Japanese glyphs found, the menu shows empty boxes; install "
                              "fonts-ipafont-gothic";
        }
        // The face is chosen: fontconfig's configuration and caches (a few hundred
        // kilobytes) are handed back now, and the library with them.
        FcFini();
    }
    if (fontconfig) unloadFontconfig(fontconfig);
    // fontconfig missing or knowing no usable face: the Japanese face may still be where
    // its package put it.
    if (!face) face = faceFromFiles(library, fallback);
    FT_Done_FreeType(library);
    if (!face) {
        choice.warning = std::string(fontconfig ? "fontconfig offers no usable font"
                                                : "fontconfig is not available") +
                         " and " + (fallback.empty() ? "no font file was given" : listed(fallback) + " is missing") +
                         "; text is not drawn; install fonts-ipafont-gothic";
        return choice;
    }
    choice.warning = nonJapanese;
    choice.file = face->file;
    choice.index = face->index;
    return choice;
}

FontText::FontText(const FontChoice& choice) {
    if (!choice.warning.empty()) std::fprintf(stderr, "beachrally: %s\n", choice.warning.c_str());
    if (choice.file.empty()) return;
    if (FT_Init_FreeType(&library_) != 0) {
        std::fprintf(stderr, "beachrally: cannot start FreeType; text is not drawn\n");
        library_ = nullptr;
        return;
    }
    file_ = choice.file;
    index_ = choice.index;
}

FontText::~FontText() {
    if (face_) FT_Done_Face(face_);
    if (library_) FT_Done_FreeType(library_);
}

FT_Face FontText::faceAt(int pixels) {
    if (faceFailed_) return nullptr;
    if (face_ && pixels == facePixels_) return face_;
    if (!face_ && openFace(library_, file_, index_, &face_) != 0) face_ = nullptr;
    if (face_ && FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(pixels)) != 0) {
        FT_Done_Face(face_);
        face_ = nullptr;
    }
    if (!face_) {
        // Said once; the game goes on without text.
        std::fprintf(stderr, "beachrally: cannot open font %s at %d px\n", file_.c_str(), pixels);
        faceFailed_ = true;
        return nullptr;
    }
    facePixels_ = pixels;
    return face_;
}

TextBitmap FontText::render(std::string_view utf8, double pointSize) {
    TextBitmap bitmap;
    if (utf8.empty() || !hasFont()) return bitmap;
    const int pixels = textPixelSize(pointSize);
    if (pixels <= 0) return bitmap;
    FT_Face face = faceAt(pixels);
    if (!face) return bitmap;

    // The box is the face's whole line: its ascent above the baseline and its descent
    // below, so every caption of one size has the same height and sits on one baseline.
    const FT_Fixed scale = face->size->metrics.y_scale;
    const int ascent = ceil26(FT_MulFix(face->ascender, scale));
    const int descent = -floor26(FT_MulFix(face->descender, scale));
    TextLine line;
    FT_Pos pen = 0;
    FT_UInt previous = 0;
    for (char32_t c : decodeUtf8(utf8)) {
        const FT_UInt index = FT_Get_Char_Index(face, c);
        FT_Vector kerning{};
        if (previous && index && FT_HAS_KERNING(face) &&
            FT_Get_Kerning(face, previous, index, FT_KERNING_DEFAULT, &kerning) == 0)
            pen += kerning.x;
        previous = index;
        if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT | FT_LOAD_TARGET_NORMAL) != 0 ||
            FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0)
            continue;
        const FT_GlyphSlot slot = face->glyph;
        PlacedGlyph glyph;
        if (copyCoverage(slot->bitmap, glyph) && glyph.width > 0 && glyph.height > 0) {
            glyph.x = round26(pen) + slot->bitmap_left;
            glyph.y = ascent - slot->bitmap_top;
            line.add(std::move(glyph));
        }
        pen += slot->advance.x;
        line.penAt(round26(pen));
    }
    return line.bitmap(ascent + descent);
}

}  // namespace br
