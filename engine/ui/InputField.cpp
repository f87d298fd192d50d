#include "engine/ui/InputField.h"

#include "engine/ui/Text.h"
#include "engine/io/Utf8.h"

namespace Engine {

void InputField::SetText(std::string_view text) {
    if (text == _text) return;
    SetTextWithoutNotify(text);
    _onValueChanged.Invoke(_text);
}

void InputField::SetTextWithoutNotify(std::string_view text) {
    _text.assign(text.data(), text.size());
    RefreshLabel();
}

std::size_t InputField::length() const { return Utf8::CodePointCount(_text); }

void InputField::SetPasswordMode(bool on) {
    _passwordMode = on;
    RefreshLabel();
}

std::string InputField::displayText() const { return _passwordMode ? std::string(length(), '*') : _text; }

void InputField::SetTextComponent(Text* text) {
    _textComponent = text;
    RefreshLabel();
}

void InputField::RefreshLabel() {
    Text* label = _textComponent.Get();
    if (!label) return;
    label->SetRichText(false);
    label->SetText(displayText());
}

}  // namespace Engine
