#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class RectTransform;
class Text;
}  // namespace Engine

namespace TulverminkRemaster::UI {

// The run's score: zero-padded to the least digit count, every character a fixed width. Each
// frame it reads the score manager and formats only when the score changed, into storage kept
// from earlier frames, so a warm run allocates nothing here.
class ScoreTextUI : public Engine::Component {
public:
    // Finds the text and its rectangle on this object, then shows `score`.
    void Initialize(int score);
    // Text = "0"s up to the least digit count, then the number; the rectangle is as wide as the text
    // times the character width (its height kept); the label shows "<mspace=Wpx>" and the text.
    void ShowNumber(int number);
    // Characters of the number's decimal text, a minus sign included.
    static int GetDigitCount(int number);

    void Awake() override;
    void Update() override;

private:
    void FindParts();

    Engine::Ref<Engine::Text> _scoreText;
    Engine::Ref<Engine::RectTransform> _scoreTextRectTransform;
    std::string _buffer;
    int _shownNumber = 0;
    bool _hasShown = false;
};

}  // namespace TulverminkRemaster::UI
