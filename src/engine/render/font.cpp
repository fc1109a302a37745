/*
 * Finds the font file on the system, opens it at a handful of pixel sizes and turns glyphs into
 * atlas quads on demand. Callers pick a bucket with `BucketFor`, then ask for glyphs and metrics
 * at that bucket. `GetGlyph` goes through the cache first; on a miss, `Face` supplies the opened
 * font, SDL_ttf draws the bitmap and `Place` copies it into the newest sheet. Faces, sheets and
 * glyphs all live in `Impl` and are only added to until the font is destroyed.
 */
#include "engine/render/font.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <sstream>
#include <vector>

#include "engine/core/json_io.h"
#include "engine/core/log.h"
#include "engine/render/texture.h"

namespace eng {

namespace {

constexpr const char* FontFile = "Dosis-ExtraBold.otf";
constexpr int AtlasSize = 2048;
// Must stay ascending, as `BucketFor` takes the first entry that is large enough.
constexpr int Buckets[] = {24, 32, 48, 64, 96, 128, 192};

std::string FindFontFile() {
    // Returned without a check: a wrong path shows up only when `Face` tries to open it.
    if (const char* forced = std::getenv("BRACKEN_FONT")) return forced;
    std::string dirs = std::getenv("XDG_DATA_DIRS") ? std::getenv("XDG_DATA_DIRS") : "";
    if (dirs.empty()) dirs = "/usr/local/share:/usr/share";
    std::stringstream list(dirs);
    std::string dir;
    while (std::getline(list, dir, ':')) {
        std::error_code error;
        std::filesystem::path fonts = std::filesystem::path(dir) / "fonts";
        if (!std::filesystem::is_directory(fonts, error)) continue;
        // With the error code overloads an unreadable folder ends the walk of this tree without
        // throwing, and the next data directory is tried.
        for (auto it = std::filesystem::recursive_directory_iterator(fonts, error);
             it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
            if (error) break;
            if (it->path().filename() == FontFile) return it->path().string();
        }
    }
    return {};
}

// An atlas filled in rows from the top: `x` and `y` are where the next glyph goes, `rowHeight` the
// tallest one in the current row.
struct Sheet {
    Texture* texture = nullptr;
    int x = 0, y = 0, rowHeight = 0;
};

}  // namespace

struct Font::Impl {
    std::string path;
    // Keyed by bucket and outline, since the outline is a setting of the opened face itself.
    std::map<std::pair<int, int>, TTF_Font*> faces;
    /// Every size, plain and outlined, shares the sheets: a screen's texts in
    /// several sizes, outlined or not, are one run of quads on one texture.
    std::vector<Sheet> sheets;
    std::map<std::tuple<char32_t, int, int>, Glyph> glyphs;

    TTF_Font* Face(int bucket, int outline) {
        auto key = std::make_pair(bucket, outline);
        auto it = faces.find(key);
        if (it != faces.end()) return it->second;
        TTF_Font* face = TTF_OpenFont(path.c_str(), bucket);
        if (!face) throw ContentError("cannot open the font " + path + ": " + TTF_GetError());
        TTF_SetFontHinting(face, TTF_HINTING_LIGHT);
        if (outline > 0) TTF_SetFontOutline(face, outline);
        faces[key] = face;
        return face;
    }

    Vec4 Place(SDL_Surface* surface, const Texture*& texture) {
        auto& list = sheets;
        auto fresh = [&] {
            Sheet sheet;
            sheet.texture = &Texture::Create("<glyphs " + std::to_string(list.size()) + ">", {AtlasSize, AtlasSize});
            list.push_back(sheet);
        };
        if (list.empty()) fresh();
        // One spare texel on each side keeps neighbouring glyphs two apart, so blended sampling at
        // an edge does not pick up the next one.
        int w = surface->w + 2, h = surface->h + 2;
        Sheet* sheet = &list.back();
        // At x = 2000 a cell 60 wide would end at 2060, past 2048, so it starts a new row below
        // the tallest glyph of this one. The height test has to follow, as it needs the new `y`.
        if (sheet->x + w > AtlasSize) {
            sheet->x = 0;
            sheet->y += sheet->rowHeight;
            sheet->rowHeight = 0;
        }
        if (sheet->y + h > AtlasSize) {
            fresh();
            // Taken again because `push_back` may have moved the sheets.
            sheet = &list.back();
        }
        auto& pixels = sheet->texture->MutablePixels();
        for (int row = 0; row < surface->h; ++row) {
            // Copied row by row: `pitch` may be larger than the row's own bytes.
            const auto* from =
                static_cast<const std::uint8_t*>(surface->pixels) + static_cast<std::size_t>(row) * surface->pitch;
            std::uint8_t* to = &pixels[(static_cast<std::size_t>(sheet->y + 1 + row) * AtlasSize + sheet->x + 1) * 4];
            std::memcpy(to, from, static_cast<std::size_t>(surface->w) * 4);
        }
        Vec4 uv{(sheet->x + 1) / float(AtlasSize), (sheet->y + 1) / float(AtlasSize), surface->w / float(AtlasSize),
                surface->h / float(AtlasSize)};
        texture = sheet->texture;
        sheet->x += w;
        sheet->rowHeight = std::max(sheet->rowHeight, h);
        return uv;
    }
};

Font::Font(std::string path) : impl_(std::make_unique<Impl>()) { impl_->path = std::move(path); }

// Defined here, where `Impl` is complete, as `unique_ptr` needs that to delete it.
Font::~Font() {
    for (auto& [key, face] : impl_->faces) TTF_CloseFont(face);
}

Font& Font::Default() {
    static std::unique_ptr<Font> font;
    // Set only after every step has succeeded, so a call after a throw tries again.
    if (!font) {
        if (!TTF_WasInit() && TTF_Init() != 0)
            throw ContentError(std::string("cannot start the font library: ") + TTF_GetError());
        std::string path = FindFontFile();
        if (path.empty())
            throw ContentError(std::string("the font ") + FontFile + " is not installed (package fonts-dosis)");
        font.reset(new Font(path));
    }
    return *font;
}

std::string Font::DefaultFile() { return FindFontFile(); }

// 33 gives 48 and 48 gives 48; anything above 192 gets 192 and has to be enlarged.
int Font::BucketFor(float size) {
    for (int bucket : Buckets)
        if (bucket >= size) return bucket;
    return Buckets[std::size(Buckets) - 1];
}

const Font::Glyph& Font::GetGlyph(char32_t codePoint, int bucket, int outline) {
    auto key = std::make_tuple(codePoint, bucket, outline);
    auto it = impl_->glyphs.find(key);
    if (it != impl_->glyphs.end()) return it->second;
    Glyph glyph;
    // The advance comes from the plain face even for an outlined glyph, so both versions of a text
    // line up.
    TTF_Font* plain = impl_->Face(bucket, 0);
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (TTF_GlyphMetrics32(plain, codePoint, &minx, &maxx, &miny, &maxy, &advance) == 0) glyph.advance = advance;
    // These get no bitmap: their `texture` stays null and only the advance counts.
    if (codePoint != U' ' && codePoint != U'\n') {
        TTF_Font* face = impl_->Face(bucket, outline);
        SDL_Surface* drawn = TTF_RenderGlyph32_Blended(face, codePoint, SDL_Color{255, 255, 255, 255});
        if (drawn) {
            // On a little-endian machine this format lies in memory as R, G, B, A, four bytes a
            // pixel as `Place` copies them.
            SDL_Surface* rgba = SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_ABGR8888, 0);
            SDL_FreeSurface(drawn);
            if (rgba) {
                glyph.size = {static_cast<float>(rgba->w), static_cast<float>(rgba->h)};
                // The bitmap's top is the font's ascent line; an outline grows it on every side.
                glyph.offset = {static_cast<float>(-outline), static_cast<float>(TTF_FontAscent(plain) + outline)};
                glyph.uv = impl_->Place(rgba, glyph.texture);
                SDL_FreeSurface(rgba);
            }
        }
    }
    // A glyph that failed to draw is stored too and not tried again. Map entries do not move, so
    // the returned reference outlasts later insertions.
    return impl_->glyphs.emplace(key, glyph).first->second;
}

float Font::Ascent(int bucket) { return static_cast<float>(TTF_FontAscent(impl_->Face(bucket, 0))); }
// SDL_ttf gives the descent as negative below the baseline; -9 is returned as 9.
float Font::Descent(int bucket) { return static_cast<float>(-TTF_FontDescent(impl_->Face(bucket, 0))); }
float Font::LineHeight(int bucket) { return static_cast<float>(TTF_FontLineSkip(impl_->Face(bucket, 0))); }

float Font::Kerning(char32_t left, char32_t right, int bucket) {
    return static_cast<float>(TTF_GetFontKerningSizeGlyphs32(impl_->Face(bucket, 0), left, right));
}

}  // namespace eng
