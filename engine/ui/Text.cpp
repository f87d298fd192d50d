/*
 * Measures a label by walking the runs its text splits into, so markup adds neither glyphs nor
 * width.
 */
#include "engine/ui/Text.h"

#include "engine/ui/TextRunReader.h"
#include "engine/io/Utf8.h"

namespace Engine {

std::size_t Text::GlyphCount() const {
    std::size_t count = 0;
    TextRunReader reader(_text, _richText);
    for (TextRun run; reader.Next(run);) count += Utf8::CodePointCount(run.glyphs);
    return count;
}

std::optional<float> Text::MonospaceWidth(std::string_view text, bool richText) {
    float width = 0;
    TextRunReader reader(text, richText);
    for (TextRun run; reader.Next(run);) {
        // One run without a fixed advance leaves the whole width unknown; empty text has no runs
        // and gives 0.
        if (!run.monospace) return std::nullopt;
        width += run.advance * static_cast<float>(Utf8::CodePointCount(run.glyphs));
    }
    return width;
}

}  // namespace Engine
