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
//
// A character limit (in code points, 0 for none) holds for every way text gets in: what is typed
// or pasted past it is cut off, and so is a longer text set in code. In password mode the text
// is only ever handed to the code that reads text(): the label shows the mask and the field never
// logs it or copies it anywhere.
class InputField final : public Selectable {
public:
    const std::string& text() const { return _text; }
    void SetText(std::string_view text);
    void SetTextWithoutNotify(std::string_view text);
    // The text's length in code points (a Turkish "ğ" is one, not two bytes).
    std::size_t length() const;

    std::size_t characterLimit() const { return _characterLimit; }
    // Cuts the present text to the new limit too (raising onValueChanged when that changes it).
    void SetCharacterLimit(std::size_t limit);

    // What a key press or a paste does: appends `typed` at the end of the text, as far as the
    // limit lets it, and raises onValueChanged when anything was added.
    void InsertText(std::string_view typed);
    // What Backspace does: removes the last character (code point), raising onValueChanged.
    void DeleteBackward();
    // The player is done with the field (return pressed, focus moved away): raises onEndEdit with
    // the text.
    void EndEdit();

    bool passwordMode() const { return _passwordMode; }
    void SetPasswordMode(bool on);
    // What the field shows: the text, or its mask in password mode.
    std::string displayText() const;

    Text* textComponent() const { return _textComponent.Get(); }
    void SetTextComponent(Text* text);

    UIEvent<const std::string&>& onValueChanged() { return _onValueChanged; }
    UIEvent<const std::string&>& onEndEdit() { return _onEndEdit; }

protected:
    // A click starts editing the field through the current event system.
    bool HandlesClick() const override { return true; }
    void OnPointerClick() override;

private:
    void RefreshLabel();
    std::string_view Limited(std::string_view text) const;

    std::string _text;
    bool _passwordMode = false;
    std::size_t _characterLimit = 0;
    Ref<Text> _textComponent;
    UIEvent<const std::string&> _onValueChanged;
    UIEvent<const std::string&> _onEndEdit;
};

}  // namespace Engine
