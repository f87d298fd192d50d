#pragma once
#include <cstddef>
#include <string_view>

namespace Engine {

// A stretch of a label's text shown with one spacing rule.
struct TextRun {
    std::string_view glyphs;  // shown as written
    bool monospace = false;   // each glyph advances `advance` pixels
    float advance = 0;
};

// Splits a label's text into runs. With rich text on, the only markup is `<mspace=Npx>`, after
// which every glyph advances N pixels, and `</mspace>`, which ends that; N is a decimal number of
// pixels. Any other `<` (including a malformed mspace tag) is a glyph like any other. With rich
// text off the whole text is one plain run, so no player or server string is read as markup.
class TextRunReader {
public:
    TextRunReader(std::string_view text, bool richText) : _text(text), _richText(richText) {}

    // The next non-empty run; false once the text is used up.
    bool Next(TextRun& run);

private:
    enum class Tag { None, Open, Close };
    // The tag starting at _text[at], with its length and (for an open tag) its advance.
    Tag ReadTag(std::size_t at, std::size_t& length, float& advance) const;

    std::string_view _text;
    bool _richText;
    std::size_t _pos = 0;
    bool _monospace = false;
    float _advance = 0;
};

}  // namespace Engine
