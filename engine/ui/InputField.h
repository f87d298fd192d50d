#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace Engine {

class Text;

// A line of text the player types (UTF-8). onValueChanged carries the new text and is raised by
// SetText when the text changes, never by SetTextWithoutNotify. With a text component attached the
// field shows its text there: as typed, or one '*' per code point in password mode. Rich text is
// switched off on that label, so nothing a player types is read as markup.
class InputField final : public Selectable {
public:
    const std::string& text() const { return _text; }
    void SetText(std::string_view text);
    void SetTextWithoutNotify(std::string_view text);
    // The text's length in code points (a Turkish "ğ" is one, not two bytes).
    std::size_t length() const;

    bool passwordMode() const { return _passwordMode; }
    void SetPasswordMode(bool on);
    // What the field shows: the text, or its mask in password mode.
    std::string displayText() const;

    Text* textComponent() const { return _textComponent.Get(); }
    void SetTextComponent(Text* text);

    UIEvent<const std::string&>& onValueChanged() { return _onValueChanged; }

private:
    void RefreshLabel();

    std::string _text;
    bool _passwordMode = false;
    Ref<Text> _textComponent;
    UIEvent<const std::string&> _onValueChanged;
};

}  // namespace Engine
