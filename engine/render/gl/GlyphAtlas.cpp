/*
 * Rasterises glyphs on first use and packs them into texture pages, so that text can be drawn from
 * a few textures. UseFont chooses the font file and comes first; until it succeeds, lookups give
 * null, false or 0. Find then gets the face for the pixel size, looks in the glyph cache and, on a
 * miss, lets Rasterise draw the glyph, Place find room for it and GL take the pixels. Faces,
 * glyphs and pages belong to one font and are dropped together when it changes.
 */
#include "engine/render/gl/GlyphAtlas.h"

#include <SDL_ttf.h>
#include <epoxy/gl.h>

#include <algorithm>

#include "engine/core/Log.h"

namespace Engine {

namespace {
// Blank texels around each glyph, so linear filtering at its edges never reaches a neighbour.
constexpr int kPadding = 1;

// The size fills the upper half and the code point the lower, so pairs cannot collide: size 32
// with 'A' (0x41) gives 0x2000000041.
std::uint64_t Key(int pixelSize, char32_t codePoint) {
    return (static_cast<std::uint64_t>(pixelSize) << 32) | static_cast<std::uint64_t>(codePoint);
}
}  // namespace

GlyphAtlas::~GlyphAtlas() { Destroy(); }

// Cached glyphs name pages and texture coordinates, so they cannot outlive the textures. Pointers
// handed out by Find end here too. Needs the GL context current if there are pages.
void GlyphAtlas::CloseFaces() {
    for (Face& f : _faces) TTF_CloseFont(f.font);
    _faces.clear();
    _glyphs.clear();
    for (Page& p : _pages) glDeleteTextures(1, &p.texture);
    _pages.clear();
}

void GlyphAtlas::Destroy() {
    CloseFaces();
    _fontOk = false;
    _fontChosen = false;
    _folder.clear();
    _file.clear();
    // The faces are closed by now; SDL_ttf must not be shut down while fonts are open.
    if (_ttfStarted) TTF_Quit();
    _ttfStarted = false;
}

bool GlyphAtlas::UseFont(std::string_view folder, std::string_view file) {
    // A failed choice is remembered as well, so asking again for a missing font each frame returns
    // false without touching the disk.
    if (_fontChosen && folder == _folder && file == _file) return _fontOk;
    CloseFaces();
    _fontChosen = true;
    _folder.assign(folder);
    _file.assign(file);
    _fontOk = false;
    if (!_ttfStarted) {
        if (TTF_Init() != 0) {
            Debug::LogError(std::string("UI text: SDL2_ttf could not start (") + TTF_GetError() +
                            "); no text is drawn");
            return false;
        }
        _ttfStarted = true;
    }
    // Opened once here to tell a missing file at once; the faces are opened per size on use.
    const std::string path = _folder + "/" + _file;
    TTF_Font* probe = TTF_OpenFont(path.c_str(), 16);
    if (!probe) {
        // Paths already reported are kept across font changes, so switching back and forth to a
        // missing font logs it once.
        if (std::find(_reportedPaths.begin(), _reportedPaths.end(), path) == _reportedPaths.end()) {
            _reportedPaths.push_back(path);
            Debug::LogError("UI text: the font " + path +
                            " could not be opened (it comes with the package fonts-dejavu-core); no text is drawn");
        }
        return false;
    }
    TTF_CloseFont(probe);
    _fontOk = true;
    _faces.reserve(16);
    _glyphs.reserve(1024);
    return true;
}

GlyphAtlas::Face* GlyphAtlas::FaceFor(int pixelSize) {
    if (!_fontOk || pixelSize < 1 || pixelSize > MaxPixelSize) return nullptr;
    for (Face& f : _faces)
        if (f.pixelSize == pixelSize) return &f;
    const std::string path = _folder + "/" + _file;
    TTF_Font* font = TTF_OpenFont(path.c_str(), pixelSize);
    // A failed size is not stored, so the next request tries to open it again.
    if (!font) return nullptr;
    TTF_SetFontHinting(font, TTF_HINTING_NORMAL);
    TTF_SetFontKerning(font, 1);
    Face face;
    face.pixelSize = pixelSize;
    face.font = font;
    face.metrics = {TTF_FontAscent(font), TTF_FontDescent(font), TTF_FontLineSkip(font)};
    _faces.push_back(face);
    // Points into _faces, so it is for use at once: adding another size may move the faces.
    return &_faces.back();
}

bool GlyphAtlas::Metrics(int pixelSize, FontMetrics& out) {
    const Face* face = FaceFor(pixelSize);
    if (!face) return false;
    out = face->metrics;
    return true;
}

int GlyphAtlas::Kerning(int pixelSize, char32_t previous, char32_t next) {
    const Face* face = FaceFor(pixelSize);
    if (!face) return 0;
    return TTF_GetFontKerningSizeGlyphs32(face->font, previous, next);
}

const Glyph* GlyphAtlas::Find(int pixelSize, char32_t codePoint) {
    Face* face = FaceFor(pixelSize);
    if (!face) return nullptr;
    const std::uint64_t key = Key(pixelSize, codePoint);
    if (auto it = _glyphs.find(key); it != _glyphs.end()) return &it->second;
    // Glyphs without an image, such as the space, are cached too and so are rasterised only once.
    return &_glyphs.emplace(key, Rasterise(*face, codePoint)).first->second;
}

// Packs glyphs left to right on shelves as high as their tallest glyph. A 20 x 30 glyph takes 22 x
// 32 with its padding; on an empty page its ink starts at (1, 1) and the next cell at x = 22. Only
// the newest page is tried, and gaps on earlier ones stay empty.
bool GlyphAtlas::Place(int w, int h, int& page, int& x, int& y) {
    w += 2 * kPadding;
    h += 2 * kPadding;
    // Larger than a whole page: no fresh page would help either.
    if (w > PageSize || h > PageSize) return false;
    if (!_pages.empty()) {
        Page& p = _pages.back();
        // The row is full, so a new shelf starts below the tallest glyph of this one. If that does
        // not fit in height, a fresh page is made.
        if (p.shelfX + w > PageSize) {
            p.shelfY += p.shelfHeight;
            p.shelfX = 0;
            p.shelfHeight = 0;
        }
        if (p.shelfY + h <= PageSize) {
            page = static_cast<int>(_pages.size()) - 1;
            x = p.shelfX + kPadding;
            y = p.shelfY + kPadding;
            p.shelfX += w;
            p.shelfHeight = std::max(p.shelfHeight, h);
            return true;
        }
    }
    // A fresh page, cleared so that the padding around every glyph reads as blank.
    Page fresh;
    glGenTextures(1, &fresh.texture);
    glBindTexture(GL_TEXTURE_2D, fresh.texture);
    const std::vector<std::uint8_t> blank(static_cast<std::size_t>(PageSize) * PageSize * 4, 0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, PageSize, PageSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, blank.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    _pages.push_back(fresh);
    Page& p = _pages.back();
    page = static_cast<int>(_pages.size()) - 1;
    x = kPadding;
    y = kPadding;
    p.shelfX = w;
    p.shelfHeight = h;
    return true;
}

Glyph GlyphAtlas::Rasterise(Face& face, char32_t codePoint) {
    Glyph g;
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (TTF_GlyphMetrics32(face.font, codePoint, &minx, &maxx, &miny, &maxy, &advance) == 0) g.advance = advance;
    SDL_Surface* surface = TTF_RenderGlyph32_Blended(face.font, codePoint, SDL_Color{255, 255, 255, 255});
    // Without an image the glyph still carries its advance, so the pen moves on.
    if (!surface) return g;
    SDL_Surface* argb = surface->format->format == SDL_PIXELFORMAT_ARGB8888
                            ? surface
                            : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb) {
        SDL_FreeSurface(surface);
        return g;
    }
    SDL_LockSurface(argb);
    auto alphaAt = [argb](int x, int y) {
        // The pitch is in bytes and may exceed width times 4, so rows are stepped in bytes before
        // the cast to pixels.
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + y * argb->pitch);
        return static_cast<std::uint8_t>(row[x] >> 24);
    };
    // The ink's bounds; the surface starts at the pen (or at the ink, when that reaches left of
    // the pen) and at the line's top, ascent above the baseline.
    int x0 = argb->w, x1 = -1, y0 = argb->h, y1 = -1;
    for (int y = 0; y < argb->h; ++y)
        for (int x = 0; x < argb->w; ++x)
            if (alphaAt(x, y)) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    int page = 0, px = 0, py = 0;
    if (x1 >= x0 && Place(x1 - x0 + 1, y1 - y0 + 1, page, px, py)) {
        g.page = page;
        g.width = x1 - x0 + 1;
        g.height = y1 - y0 + 1;
        // With minx = 3 the surface starts at the pen and the ink at x0 = 3, so left is 3. With
        // minx = -2 it starts at the ink, x0 is 0 and left is -2.
        g.left = std::min(0, minx) + x0;
        // Height of the ink's top above the baseline: with ascent 30 and the first inked row at 8
        // it is 22.
        g.top = face.metrics.ascent - y0;
        _staging.resize(static_cast<std::size_t>(g.width) * static_cast<std::size_t>(g.height) * 4);
        std::size_t i = 0;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                _staging[i++] = 255;
                _staging[i++] = 255;
                _staging[i++] = 255;
                // Coverage goes into alpha alone; the colour is white throughout.
                _staging[i++] = alphaAt(x, y);
            }
        // Place binds a texture only when it makes a page, so the right one is bound here.
        glBindTexture(GL_TEXTURE_2D, _pages[static_cast<std::size_t>(page)].texture);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexSubImage2D(GL_TEXTURE_2D, 0, px, py, g.width, g.height, GL_RGBA, GL_UNSIGNED_BYTE, _staging.data());
        const float inv = 1.0f / static_cast<float>(PageSize);
        // The coordinates enclose the ink only and leave the padding out.
        g.u0 = static_cast<float>(px) * inv;
        g.v0 = static_cast<float>(py) * inv;
        g.u1 = static_cast<float>(px + g.width) * inv;
        g.v1 = static_cast<float>(py + g.height) * inv;
    }
    SDL_UnlockSurface(argb);
    // When no conversion was needed both names mean the same surface, which must be freed once.
    if (argb != surface) SDL_FreeSurface(argb);
    SDL_FreeSurface(surface);
    return g;
}

}  // namespace Engine
