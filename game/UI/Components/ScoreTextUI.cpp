/*
 * Builds the score label in one reused buffer: a width tag, zero padding, then the number. Update
 * polls the score manager and calls ShowNumber on a change; Initialize calls it directly, whatever
 * was shown before.
 */
#include "UI/Components/ScoreTextUI.h"

#include <charconv>
#include <string_view>

#include "Gameplay/ScoreManager.h"
#include "UI/UISettings.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace TulverminkRemaster::UI {

namespace {
// Room for the tag, a long zero padding and the number, so a warm label never grows its storage.
constexpr std::size_t kReservedChars = 96;

const UISettings& Settings() { return UISettings::Current(); }

void AppendInt(std::string& out, int value) {
    // Sixteen characters hold any 32-bit int, whose longest text is the 11 of -2147483648, so the
    // conversion cannot run out of room.
    char digits[16];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, static_cast<std::size_t>(result.ptr - digits));
}
}  // namespace

void ScoreTextUI::Awake() {
    _buffer.reserve(kReservedChars);
    FindParts();
}

void ScoreTextUI::FindParts() {
    _scoreText = gameObject()->GetComponent<Engine::Text>();
    _scoreTextRectTransform = gameObject()->GetComponent<Engine::RectTransform>();
}

void ScoreTextUI::Initialize(int score) {
    // Looked up here as well, so Initialize does not depend on Awake having run.
    FindParts();
    // The label is markup by design: the width tag is what keeps the digits from jumping.
    if (Engine::Text* text = _scoreText.Get()) text->SetRichText(true);
    ShowNumber(score);
}

int ScoreTextUI::GetDigitCount(int number) {
    char digits[16];
    const auto result = std::to_chars(digits, digits + sizeof digits, number);
    return static_cast<int>(result.ptr - digits);
}

void ScoreTextUI::ShowNumber(int number) {
    _shownNumber = number;
    _hasShown = true;
    const UISettings& settings = Settings();
    const int width = settings.ScoreCharacterWidthPx();
    // With a least count of 6, a score of 420 gets 3 zeros and becomes "000420"; at a width of 30
    // the rectangle is 180 wide. A number already long enough gets no padding.
    const int padding = settings.LeastDigitCountOfScore() - GetDigitCount(number);

    _buffer.clear();
    _buffer.append("<mspace=");
    AppendInt(_buffer, width);
    _buffer.append("px>");
    // Measured from here so that the tag's own characters do not widen the rectangle.
    const std::size_t textStart = _buffer.size();
    if (padding > 0) _buffer.append(static_cast<std::size_t>(padding), '0');
    AppendInt(_buffer, number);
    const std::size_t textLength = _buffer.size() - textStart;

    if (Engine::RectTransform* rect = _scoreTextRectTransform.Get())
        rect->SetWidth(static_cast<float>(textLength) * static_cast<float>(width));
    if (Engine::Text* text = _scoreText.Get()) text->SetText(std::string_view(_buffer));
}

void ScoreTextUI::Update() {
    const auto* scoreManager = Gameplay::ScoreManager::Instance();
    if (!scoreManager) return;
    const int score = scoreManager->Score();
    // _shownNumber starts at 0, so without _hasShown a first score of 0 would never be drawn.
    if (_hasShown && score == _shownNumber) return;
    ShowNumber(score);
}

}  // namespace TulverminkRemaster::UI
