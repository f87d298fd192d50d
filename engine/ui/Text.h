#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/ui/Graphic.h"

namespace Engine {

// A label. The string is kept exactly as set. Rich text is off unless switched on for this
// label; when on, the only markup is the monospace tag (see TextRunReader).
class Text final : public Graphic {
public:
    // Where the laid-out lines sit in the rect.
    enum class Alignment : std::uint8_t {
        UpperLeft, UpperCenter, UpperRight,
        MiddleLeft, MiddleCenter, MiddleRight,
        LowerLeft, LowerCenter, LowerRight,
    };

    const std::string& text() const { return _text; }
    // Reuses the string's storage, so a label set every frame to a text no longer than before
    // does not allocate.
    void SetText(std::string_view text) { _text.assign(text.data(), text.size()); }

    bool richText() const { return _richText; }
    void SetRichText(bool on) { _richText = on; }

    // In UI units, like the rect; a size of 0 or less shows nothing.
    float fontSize() const { return _fontSize; }
    void SetFontSize(float size) { _fontSize = size; }
    Alignment alignment() const { return _alignment; }
    void SetAlignment(Alignment alignment) { _alignment = alignment; }

    // Glyphs shown: code points, tags left out.
    std::size_t GlyphCount() const;
    // The laid-out width in pixels when every shown glyph stands in a monospace run; none when any
    // glyph's width would depend on a font.
    std::optional<float> MonospaceWidth() const { return MonospaceWidth(_text, _richText); }
    static std::optional<float> MonospaceWidth(std::string_view text, bool richText);

private:
    std::string _text;
    bool _richText = false;
    float _fontSize = 36;
    Alignment _alignment = Alignment::MiddleCenter;
};

}  // namespace Engine
