#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "engine/ui/Graphic.h"

namespace Engine {

// A label. The string is kept exactly as set. Rich text is off unless switched on for this
// label; when on, the only markup is the monospace tag (see TextRunReader).
class Text final : public Graphic {
public:
    const std::string& text() const { return _text; }
    // Reuses the string's storage, so a label set every frame to a text no longer than before
    // does not allocate.
    void SetText(std::string_view text) { _text.assign(text.data(), text.size()); }

    bool richText() const { return _richText; }
    void SetRichText(bool on) { _richText = on; }

    // Glyphs shown: code points, tags left out.
    std::size_t GlyphCount() const;
    // The laid-out width in pixels when every shown glyph stands in a monospace run; none when any
    // glyph's width would depend on a font.
    std::optional<float> MonospaceWidth() const { return MonospaceWidth(_text, _richText); }
    static std::optional<float> MonospaceWidth(std::string_view text, bool richText);

private:
    std::string _text;
    bool _richText = false;
};

}  // namespace Engine
