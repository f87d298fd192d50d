/*
 * Keeps the field's text within its limit and its label in step with it. An edit changes _text
 * first, then refreshes the label and raises onValueChanged last, so a listener finds both up to
 * date. Text set in code is cut by Limited, typed text by the room that is left.
 */
#include "engine/ui/InputField.h"

#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "engine/io/Utf8.h"

namespace Engine {

void InputField::SetText(std::string_view text) {
    // Cut before comparing: with a limit of 3, setting "abcd" over "abc" changes nothing and
    // raises nothing.
    text = Limited(text);
    if (text == _text) return;
    SetTextWithoutNotify(text);
    _onValueChanged.Invoke(_text);
}

void InputField::SetTextWithoutNotify(std::string_view text) {
    text = Limited(text);
    _text.assign(text.data(), text.size());
    RefreshLabel();
}

void InputField::SetCharacterLimit(std::size_t limit) {
    _characterLimit = limit;
    if (std::string_view(_text) != Limited(_text)) SetText(std::string(Limited(_text)));
}

void InputField::InsertText(std::string_view typed) {
    if (typed.empty()) return;
    // Only the room the limit leaves is taken, so a huge paste costs no more than the limit.
    if (_characterLimit > 0) {
        const std::size_t have = length();
        if (have >= _characterLimit) return;
        // The test above keeps this unsigned subtraction from wrapping. With a limit of 5 and 3
        // present, "wxyz" adds "wx".
        typed = Utf8::Prefix(typed, _characterLimit - have);
    }
    _text.append(typed.data(), typed.size());
    RefreshLabel();
    _onValueChanged.Invoke(_text);
}

void InputField::DeleteBackward() {
    if (_text.empty()) return;
    // The start of the last sequence, as the length helper reads the text.
    std::size_t last = 0;
    // In "ağ" (3 bytes) i takes 0 and 1, so last is 1 and the erase leaves "a".
    for (std::size_t i = 0; i < _text.size(); i += Utf8::SequenceLength(_text, i)) last = i;
    _text.erase(last);
    RefreshLabel();
    _onValueChanged.Invoke(_text);
}

void InputField::OnPointerClick() {
    if (EventSystem* events = EventSystem::current()) events->BeginEditing(*this);
}

void InputField::EndEdit() { _onEndEdit.Invoke(_text); }

std::string_view InputField::Limited(std::string_view text) const {
    return _characterLimit > 0 ? Utf8::Prefix(text, _characterLimit) : text;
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
