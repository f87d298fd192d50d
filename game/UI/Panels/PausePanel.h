#pragma once
#include <string_view>

#include "UI/Panels/PausePanelData.h"
#include "UI/Panels/PausePanelDummyDataGenerator.h"
#include "UI/UIAnimations/UINoAnimation.h"
#include "UI/UIPanelSingleton.h"
#include "engine/core/Ref.h"

namespace Engine {
class Button;
}

namespace TulverminkRemaster::UI {

class UIManager;

// The pause popup over the HUD: resume (or close, which is the same) goes back to the run; exit
// ends it with the end-of-run panel over the money bar, the game left paused.
//
// One decision per opening: the first of Resume, ClosePanel and Exit wins and the others do
// nothing until the popup is shown again, since its buttons stay live while it closes.
class PausePanel : public UIPanelSingleton<PausePanel, PausePanelData> {
public:
    using DummyDataGenerator = PausePanelDummyDataGenerator;

    static constexpr std::string_view kMissingManagerMessage = "PausePanel: no GameUIManager to close the pause panel";
    static constexpr std::string_view kMissingMoneyGeneratorMessage =
        "PausePanel: no MoneyPanelDataGenerator, the money bar is not shown";
    static constexpr std::string_view kMissingDeadPanelMessage =
        "PausePanel: no end-of-run panel to open, the run stays paused";

    IUIPanelAnimation* OpenCloseAnimation() override {
        return _animation ? _animation : &_popupAnimation;
    }

    // Registers and collects the controls, then binds the three buttons (earlier listeners removed).
    void Initialize() override;
    // A new opening: the popup takes a decision again.
    void InitializeScreen(const PausePanelData& panelData) override;

    void ClosePanel();
    // Hides the popup; once hidden, the game resumes.
    void Resume();
    // Hides the HUD and the popup; once the popup is hidden, the money bar and then the end-of-run
    // panel open on top. The game stays paused.
    void Exit();

    // True once this opening's decision is taken.
    bool IsDecided() const { return _decided; }

    void SetResumeButton(Engine::Button* button);
    void SetExitButton(Engine::Button* button);
    void SetCloseButton(Engine::Button* button);
    Engine::Button* ResumeButton() const { return _resume.Get(); }
    Engine::Button* ExitButton() const { return _exit.Get(); }
    Engine::Button* CloseButton() const { return _close.Get(); }

    // The authored animation, or none for the popup's own, which opens and closes at once. It must
    // outlive its use.
    void SetAnimation(IUIPanelAnimation* animation) { _animation = animation; }

private:
    // Money bar then end-of-run panel, each with a fresh record, on `manager`.
    static void OpenEndOfRun(UIManager& manager);
    static bool ShowDeadPanelOnTop(UIManager& manager);

    // The popup's scale-and-dim movement arrives with the panel animations; until then none.
    UINoAnimation _popupAnimation;
    IUIPanelAnimation* _animation = nullptr;
    Engine::Ref<Engine::Button> _resume;
    Engine::Ref<Engine::Button> _exit;
    Engine::Ref<Engine::Button> _close;
    bool _decided = false;
};

}  // namespace TulverminkRemaster::UI
