#pragma once
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/gl/GlyphAtlas.h"
#include "engine/render/gl/ShaderProgram.h"
#include "engine/render/gl/SpriteCache.h"
#include "engine/ui/UITree.h"

namespace Engine {

class Image;
class Text;

// Draws the UI over the cameras' image: every root canvas in draw order, each graphic of
// UITree::CollectDrawList as screen-space quads, back to front, with straight-alpha blending and
// no depth test. UI coordinates (the screen, Canvas::ScreenSize) are mapped onto the target.
//  - An Image is its sprite tinted by its colour; without a sprite, or when the file cannot be
//    read, a plain rect in the colour.
//  - A Text is laid out in its rect: glyph advances with kerning, a `<mspace=Npx>` run N units
//    per glyph with each glyph centred in its cell, lines broken at '\n', overflow drawn, aligned
//    as the label says. Invalid UTF-8 shows U+FFFD. The font comes from RenderSettings; without
//    it no text is drawn.
//  - A graphic under a RectMask is cut to the mask's rect by the scissor test.
// All quads of a frame go to the GL in one upload and one draw call per texture change. Storage
// is kept between frames, so a warm frame allocates nothing, also when a label's string changes
// to glyphs already seen. Needs a current GL context from Initialize to destruction.
class UIRenderer {
public:
    UIRenderer() = default;
    ~UIRenderer();
    UIRenderer(const UIRenderer&) = delete;
    UIRenderer& operator=(const UIRenderer&) = delete;

    // Compiles the UI shader and makes its buffers; false with an error logged.
    bool Initialize();
    // Draws into the bound framebuffer of `targetWidth` x `targetHeight` pixels.
    void Draw(int targetWidth, int targetHeight);

    // Quads drawn by the last Draw, for checks.
    std::size_t quadCount() const { return _vertices.size() / 6; }

private:
    struct Vertex {
        float x, y, u, v;
        float r, g, b, a;
    };
    // A scissor box in target pixels; w < 0 means none.
    struct Scissor {
        int x = 0, y = 0, w = -1, h = 0;
        constexpr bool operator==(const Scissor&) const = default;
    };
    struct Batch {
        unsigned texture;
        int first;
        int count;
        Scissor scissor;
    };

    void AddImage(const Image& image, const Rect& rect, float rotationZ, Vector2 pivot);
    void AddText(const Text& text, const Rect& rect, Vector2 scale);
    // A quad in target pixels; (u0, v0) is the texel at its top left.
    void AddCorners(unsigned texture, const Vertex& bl, const Vertex& br, const Vertex& tr, const Vertex& tl);
    void AddQuad(unsigned texture, float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1,
                 Color color);
    void Destroy();

    bool _ready = false;
    ShaderProgram _program;
    int _uTargetSize = -1, _uTexture = -1;
    unsigned _vao = 0, _vbo = 0, _white = 0;
    std::size_t _vboBytes = 0;
    float _mapX = 1, _mapY = 1;  // target pixels per UI unit
    Scissor _scissor;  // of the graphic being added
    SpriteCache _sprites;
    GlyphAtlas _glyphs;
    std::vector<UITree::DrawItem> _items;
    std::vector<Vertex> _vertices;
    std::vector<Batch> _batches;
    std::vector<float> _lineWidths;
};

}  // namespace Engine
