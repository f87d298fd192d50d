/*
 * Draws the UI's images and labels as textured quads with one shader and one vertex buffer. Draw
 * collects the items, sets the scale from UI units to target pixels and the item's scissor, then
 * lets AddImage and AddText append quads. These end in AddCorners, which joins neighbouring quads
 * of equal texture and scissor into batches. The vertices are then uploaded together and the
 * batches drawn in item order, so later items cover earlier ones. Until Initialize has succeeded,
 * Draw does nothing.
 */
#include "engine/render/gl/UIRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string_view>

#include "engine/render/RenderSettings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextRunReader.h"
#include "engine/ui/Utf8.h"

namespace Engine {

namespace {

// Positions arrive in target pixels with y upwards and are mapped to -1..1: on a target 1920 wide,
// x = 960 becomes 0.
constexpr const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uTargetSize;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uTargetSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The texel is multiplied by the vertex colour, so white texels, as in the glyph pages, take on
// the tint and keep their coverage in alpha.
constexpr const char* kFragmentShader = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    fragColor = texture(uTexture, vUv) * vColor;
}
)";

constexpr std::size_t kReservedItems = 1024;
constexpr std::size_t kReservedQuads = 8192;

// The code point starting at text[i], moving i past it; a byte that starts no well-formed
// sequence is one U+FFFD.
char32_t NextCodePoint(std::string_view text, std::size_t& i) {
    // `i` must be inside `text`, as the lead byte is read without a check.
    const std::size_t length = Utf8::SequenceLength(text, i);
    const auto lead = static_cast<unsigned char>(text[i]);
    char32_t cp = 0;
    if (length == 1) {
        cp = lead < 0x80 ? lead : 0xFFFD;
    } else {
        // The mask strips the length marker from the lead byte, and each following byte adds six
        // bits. For E2 82 AC the length is 3: E2 & 0F is 2, then 0x82, then 0x20AC, the euro sign.
        cp = lead & (0x7Fu >> length);
        for (std::size_t k = 1; k < length; ++k) cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3Fu);
    }
    i += length;
    return cp;
}

}  // namespace

UIRenderer::~UIRenderer() { Destroy(); }

bool UIRenderer::Initialize() {
    if (_ready) return true;
    // A failed build returns before any buffer or texture is made, so Initialize can be called
    // again.
    if (!_program.Build("ui", kVertexShader, kFragmentShader)) return false;
    _uTargetSize = _program.Uniform("uTargetSize");
    _uTexture = _program.Uniform("uTexture");

    glGenVertexArrays(1, &_vao);
    glGenBuffers(1, &_vbo);
    glBindVertexArray(_vao);
    // The buffer has to be bound before the attribute pointers are set: the vertex array records
    // the buffer bound at each glVertexAttribPointer call.
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, r)));
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);

    // Plain rects sample this, so one shader draws every quad.
    const unsigned char white[4] = {255, 255, 255, 255};
    glGenTextures(1, &_white);
    glBindTexture(GL_TEXTURE_2D, _white);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    _items.reserve(kReservedItems);
    _vertices.reserve(kReservedQuads * 6);
    _batches.reserve(kReservedItems);
    _lineWidths.reserve(64);
    _ready = true;
    return true;
}

void UIRenderer::Destroy() {
    if (_vbo) glDeleteBuffers(1, &_vbo);
    if (_vao) glDeleteVertexArrays(1, &_vao);
    if (_white) glDeleteTextures(1, &_white);
    // Zeroed names let Destroy run twice, as it does when the destructor follows an explicit call.
    _vbo = _vao = _white = 0;
    // A buffer made by a later Initialize has no storage; a stale size here would make Draw skip
    // allocating it.
    _vboBytes = 0;
    _sprites.Destroy();
    _glyphs.Destroy();
    _program.Destroy();
    _ready = false;
}

void UIRenderer::AddQuad(unsigned texture, float x0, float y0, float x1, float y1, float u0, float v0, float u1,
                         float v1, Color c) {
    // v1 goes with the bottom edge and v0 with the top, because y grows upwards while the
    // textures' first row is the top one.
    const Vertex bl{x0, y0, u0, v1, c.r, c.g, c.b, c.a}, br{x1, y0, u1, v1, c.r, c.g, c.b, c.a};
    const Vertex tr{x1, y1, u1, v0, c.r, c.g, c.b, c.a}, tl{x0, y1, u0, v0, c.r, c.g, c.b, c.a};
    AddCorners(texture, bl, br, tr, tl);
}

void UIRenderer::AddCorners(unsigned texture, const Vertex& bl, const Vertex& br, const Vertex& tr, const Vertex& tl) {
    const int first = static_cast<int>(_vertices.size());
    // Only the last batch may grow. Joining an older one would draw this quad beneath things added
    // in between. Three glyphs in a row from one page make one batch of 18 vertices.
    if (!_batches.empty() && _batches.back().texture == texture && _batches.back().scissor == _scissor)
        _batches.back().count += 6;
    else
        _batches.push_back({texture, first, 6, _scissor});
    _vertices.push_back(bl);
    _vertices.push_back(br);
    _vertices.push_back(tr);
    _vertices.push_back(bl);
    _vertices.push_back(tr);
    _vertices.push_back(tl);
}

void UIRenderer::AddImage(const Image& image, const Rect& rect, float rotationZ, Vector2 pivot) {
    const Color c = image.color();
    // Fully transparent draws nothing; it may still block the pointer, which is not drawing's concern.
    if (c.a <= 0.0f) return;
    // An image without a sprite, or whose file cannot be read, becomes a plain rectangle in its
    // colour.
    unsigned texture = image.sprite().IsEmpty() ? 0 : _sprites.Find(image.sprite());
    if (!texture) texture = _white;
    if (rotationZ == 0.0f) {
        AddQuad(texture, rect.xMin() * _mapX, rect.yMin() * _mapY, rect.xMax() * _mapX, rect.yMax() * _mapY, 0, 0, 1,
                1, c);
        return;
    }
    // Turned about the pivot in UI units, then mapped to the target, so a non-square target
    // does not shear the image.
    const float radians = rotationZ * 3.14159265358979f / 180.0f;
    const float cs = std::cos(radians), sn = std::sin(radians);
    // Positive angles turn counterclockwise: at 90 degrees a corner 10 to the right of the pivot
    // lands 10 above it.
    auto corner = [&](float x, float y, float u, float v) {
        const float dx = x - pivot.x, dy = y - pivot.y;
        return Vertex{(pivot.x + dx * cs - dy * sn) * _mapX, (pivot.y + dx * sn + dy * cs) * _mapY, u, v,
                      c.r, c.g, c.b, c.a};
    };
    const Vertex bl = corner(rect.xMin(), rect.yMin(), 0, 1), br = corner(rect.xMax(), rect.yMin(), 1, 1);
    const Vertex tr = corner(rect.xMax(), rect.yMax(), 1, 0), tl = corner(rect.xMin(), rect.yMax(), 0, 0);
    AddCorners(texture, bl, br, tr, tl);
}

// Runs over the text twice: the first pass measures each line, the second places the glyphs. Both
// must advance by the same rules for newlines, kerning and monospace, or centred and right-aligned
// lines would be off.
void UIRenderer::AddText(const Text& text, const Rect& rect, Vector2 scale) {
    const Color color = text.color();
    // The sign of the scale is dropped, so a negative scale does not mirror the text.
    const float sx = std::abs(scale.x), sy = std::abs(scale.y);
    if (color.a <= 0.0f || text.fontSize() <= 0.0f || sx == 0.0f || sy == 0.0f || text.text().empty()) return;
    // Glyphs are rasterised at the label's own size and scaled with their subtree, so a popup
    // growing from 0 to 1 reuses one set of glyphs.
    const int size = std::min(static_cast<int>(std::lround(text.fontSize() * _mapY)), GlyphAtlas::MaxPixelSize);
    GlyphAtlas::FontMetrics m;
    // A tiny label can round to size 0, such as 0.4 pixels, and is then left out.
    if (size < 1 || !_glyphs.Metrics(size, m)) return;

    // First the width of each line, in pixels before the subtree's scale.
    _lineWidths.clear();
    float width = 0;
    TextRunReader measure(text.text(), text.richText());
    for (TextRun run; measure.Next(run);) {
        const float cell = run.advance * _mapX;
        // Kerning starts afresh in each run, while `width` carries on, since one line may be made
        // of several runs.
        char32_t previous = 0;
        for (std::size_t i = 0; i < run.glyphs.size();) {
            const char32_t cp = NextCodePoint(run.glyphs, i);
            if (cp == U'\n') {
                _lineWidths.push_back(width);
                width = 0;
                previous = 0;
                continue;
            }
            // A fixed cell needs neither the glyph's advance nor kerning, so the glyph is not
            // looked up in this pass.
            if (run.monospace) {
                width += cell;
                continue;
            }
            const Glyph* g = _glyphs.Find(size, cp);
            if (!g) return;
            if (previous) width += static_cast<float>(_glyphs.Kerning(size, previous, cp));
            width += static_cast<float>(g->advance);
            previous = cp;
        }
    }
    _lineWidths.push_back(width);

    const int alignment = static_cast<int>(text.alignment());
    // For example, alignment 5 gives column 2 and row 1: right, middle.
    const int column = alignment % 3, row = alignment / 3;  // left, centre, right; upper, middle, lower
    const float x0 = rect.xMin() * _mapX, x1 = rect.xMax() * _mapX;
    const float y0 = rect.yMin() * _mapY, y1 = rect.yMax() * _mapY;
    // Descent is negative, so subtracting it adds height. Three lines with lineSkip 24, ascent 18
    // and descent -5 are 48 + 18 + 5 = 71 high. Centred in a rect from 0 to 100 the top is 85.5,
    // and the first baseline 67.5, rounded to 68.
    const float block =
        static_cast<float>((static_cast<int>(_lineWidths.size()) - 1) * m.lineSkip + m.ascent - m.descent) * sy;
    const float top = row == 0 ? y1 : row == 1 ? (y0 + y1) * 0.5f + block * 0.5f : y0 + block;
    auto lineStart = [&](std::size_t line) {
        const float w = _lineWidths[line] * sx;
        // Each line starts on a whole pixel, so that unscaled glyphs can match the target's pixels
        // one to one.
        return std::round(column == 0 ? x0 : column == 1 ? (x0 + x1) * 0.5f - w * 0.5f : x1 - w);
    };
    auto baseline = [&](std::size_t line) {
        return std::round(top - (static_cast<float>(m.ascent) + static_cast<float>(line) * m.lineSkip) * sy);
    };

    std::size_t line = 0;
    float originX = lineStart(0), originY = baseline(0);
    // The pen runs in pixels before the subtree's scale; sx is applied when a quad is placed.
    float pen = 0;
    TextRunReader draw(text.text(), text.richText());
    for (TextRun run; draw.Next(run);) {
        const float cell = run.advance * _mapX;
        char32_t previous = 0;
        for (std::size_t i = 0; i < run.glyphs.size();) {
            const char32_t cp = NextCodePoint(run.glyphs, i);
            if (cp == U'\n') {
                ++line;
                originX = lineStart(line);
                originY = baseline(line);
                pen = 0;
                previous = 0;
                continue;
            }
            const Glyph* g = _glyphs.Find(size, cp);
            if (!g) return;
            float at = pen;
            if (run.monospace) {
                // The glyph's advance centred in its cell, on a whole pixel.
                at = std::round(pen + (cell - static_cast<float>(g->advance)) * 0.5f);
                // The pen moves by the unrounded cell, so rounding does not add up along the run
                // and the width matches the first pass. With pen 24, cell 12 and advance 7 the
                // glyph goes to 26.5, rounded to 27, and the pen to 36.
                pen += cell;
            } else {
                // Kerning is added before `at` is taken, so it shifts this glyph as well as those
                // after it.
                if (previous) pen += static_cast<float>(_glyphs.Kerning(size, previous, cp));
                at = pen;
                pen += static_cast<float>(g->advance);
                previous = cp;
            }
            // Comes after the pen has moved, so a space still takes up its width.
            if (g->page < 0) continue;
            const float gx0 = originX + (at + static_cast<float>(g->left)) * sx;
            // The quad hangs down from the ink's top: with top 12 and height 15 it runs from 12
            // above the baseline to 3 below it.
            const float gy1 = originY + static_cast<float>(g->top) * sy;
            AddQuad(_glyphs.PageTexture(g->page), gx0, gy1 - static_cast<float>(g->height) * sy,
                    gx0 + static_cast<float>(g->width) * sx, gy1, g->u0, g->v0, g->u1, g->v1, color);
        }
    }
}

void UIRenderer::Draw(int targetWidth, int targetHeight) {
    _vertices.clear();
    _batches.clear();
    if (!_ready || targetWidth <= 0 || targetHeight <= 0) return;
    UITree::CollectDrawList(_items);
    if (_items.empty()) return;

    const Vector2 screen = Canvas::ScreenSize();
    // Target pixels per UI unit: a 1920-wide target for a screen 1280 wide gives 1.5.
    _mapX = static_cast<float>(targetWidth) / screen.x;
    _mapY = static_cast<float>(targetHeight) / screen.y;
    bool fontChecked = false, fontOk = false;
    for (const UITree::DrawItem& item : _items) {
        _scissor = {};
        if (item.clipped) {
            // Whole pixels that cover the clip, so a row cut at the edge keeps no stray line.
            const int x0 = static_cast<int>(std::floor(item.clip.xMin() * _mapX));
            const int y0 = static_cast<int>(std::floor(item.clip.yMin() * _mapY));
            const int x1 = static_cast<int>(std::ceil(item.clip.xMax() * _mapX));
            const int y1 = static_cast<int>(std::ceil(item.clip.yMax() * _mapY));
            // The size is held at 0 or more because a negative width means no clip further down.
            // An empty clip thus hides its item instead of showing it whole.
            _scissor = {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
        }
        if (const auto* image = dynamic_cast<const Image*>(item.graphic)) {
            AddImage(*image, item.screenRect, item.rotationZ, item.pivotPoint);
        } else if (const auto* text = dynamic_cast<const Text*>(item.graphic)) {
            // Only a frame that shows a label needs the font, so a text-less UI never reports it.
            if (!fontChecked) {
                const RenderSettings& settings = RenderSettings::Current();
                // Asked once in each Draw that has a label, so a changed font setting is picked up
                // by the next one.
                fontOk = _glyphs.UseFont(settings.fontFolder(), settings.regularFont());
                fontChecked = true;
            }
            if (fontOk) AddText(*text, item.screenRect, item.scale);
        }
    }
    if (_vertices.empty()) return;

    // Depth testing and face culling stay off on return; a later pass that needs them must turn
    // them on itself.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    // Straight alpha: the colour is blended by its alpha; the target's alpha builds up the same way.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(_program.id());
    glUniform2f(_uTargetSize, static_cast<float>(targetWidth), static_cast<float>(targetHeight));
    // Unit 0, matching the active texture unit that the batches bind to.
    glUniform1i(_uTexture, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    const std::size_t bytes = _vertices.size() * sizeof(Vertex);
    if (bytes > _vboBytes) {
        // At least doubles, so a slowly growing UI does not reallocate on every call: from 1000
        // bytes, a need for 1200 allocates 2000.
        _vboBytes = std::max(bytes, _vboBytes * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_vboBytes), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), _vertices.data());
    for (const Batch& b : _batches) {
        // Width 0 still turns the scissor on and lets nothing through.
        if (b.scissor.w >= 0) {
            glEnable(GL_SCISSOR_TEST);
            glScissor(b.scissor.x, b.scissor.y, b.scissor.w, b.scissor.h);
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        glBindTexture(GL_TEXTURE_2D, b.texture);
        glDrawArrays(GL_TRIANGLES, b.first, b.count);
    }
    glDisable(GL_SCISSOR_TEST);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    // Depth writes must come back on, since glClear leaves the depth buffer untouched while they
    // are masked.
    glDepthMask(GL_TRUE);
}

}  // namespace Engine
