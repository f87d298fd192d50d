#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct _TTF_Font;

namespace Engine {

// One glyph's ink as it sits in an atlas page, in pixels of its font size. `left` is the ink's
// offset from the pen, `top` its height above the baseline.
struct Glyph {
    int page = -1;  // -1: nothing to draw (a space)
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // v0 is the ink's top row
    int width = 0, height = 0;
    int left = 0, top = 0;
    int advance = 0;
};

// The UI's glyphs: one font file opened with SDL2_ttf at every pixel size asked for (normal
// hinting, set explicitly, since glyph edges depend on it), each glyph rasterised once with
// TTF_RenderGlyph32_Blended and kept in shared RGBA pages as white with its coverage in alpha, so
// a label's colour is only a tint. Changing a label's string therefore costs no rasterising once
// its glyphs have been seen. Needs a current GL context.
class GlyphAtlas {
public:
    static constexpr int PageSize = 1024;
    static constexpr int MaxPixelSize = 256;

    struct FontMetrics {
        int ascent = 0;   // above the baseline
        int descent = 0;  // below it, negative
        int lineSkip = 0;
    };

    GlyphAtlas() = default;
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    // Makes `folder`/`file` the font, opening it when it differs from the current one; false when
    // it cannot be opened. That is logged once per path, naming the file and the package.
    bool UseFont(std::string_view folder, std::string_view file);
    // Size in pixels, from 1 to MaxPixelSize; false without a usable font.
    bool Metrics(int pixelSize, FontMetrics& out);
    // Rasterised at first use; null without a usable font.
    const Glyph* Find(int pixelSize, char32_t codePoint);
    // The pen's adjustment between two glyphs of one run.
    int Kerning(int pixelSize, char32_t previous, char32_t next);
    unsigned PageTexture(int page) const { return _pages[static_cast<std::size_t>(page)].texture; }
    std::size_t PageCount() const { return _pages.size(); }

    void Destroy();

private:
    struct Face {
        int pixelSize = 0;
        _TTF_Font* font = nullptr;
        FontMetrics metrics;
    };
    struct Page {
        unsigned texture = 0;
        int shelfX = 0, shelfY = 0, shelfHeight = 0;
    };

    Face* FaceFor(int pixelSize);
    void CloseFaces();
    Glyph Rasterise(Face& face, char32_t codePoint);
    // A free spot of w x h in a page, opening a new page when the last one is full.
    bool Place(int w, int h, int& page, int& x, int& y);

    std::string _folder, _file;
    bool _fontChosen = false;
    bool _fontOk = false;
    bool _ttfStarted = false;
    std::vector<Face> _faces;
    std::vector<Page> _pages;
    std::unordered_map<std::uint64_t, Glyph> _glyphs;
    std::vector<std::string> _reportedPaths;
    std::vector<std::uint8_t> _staging;
};

}  // namespace Engine
