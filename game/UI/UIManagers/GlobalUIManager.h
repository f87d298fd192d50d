#pragma once
#include "UI/UIManagers/UIManager.h"
#include "UI/UIManagers/UIPanelField.h"
#include "General/SingletonRule.h"
#include "engine/core/InstanceSlot.h"
#include "engine/core/Ref.h"

namespace TulverminkRemaster::UI {

class MoneyPanel;
class SetUserNamePanel;

// The persistent manager of the panels shown in more than one scene: the money bar and the
// user-name popup. It lives in the init scene and survives every scene change.
class GlobalUIManager : public UIManager, public Engine::InstanceSlot<GlobalUIManager, General::SingleObjectRule> {
public:

    // With no live instance, registers this one as Instance and as the current manager; calling it
    // again on the registered manager changes neither. A different live manager stays: the error
    // is logged and this manager's object is destroyed at the end of the frame, while the steps
    // below still run. Then prepares the money bar and the user-name popup and makes the manager's
    // tree (from its root object) persistent.
    void Initialize() override;

    // Before a scene change: hides the money bar at once, parking it inactive under this manager's
    // money parent wherever a scene manager had shown it, and hides the user-name popup at once
    // under this manager's inactive parent, so both leave the scene that is about to go.
    // (Only the bar's registration is read, so callers need not include the bar's header.)
    template <class TMoneyPanel = UI::MoneyPanel>
    void CatchScreensForNotDestroyWhenSceneTransfer() {
        HideMoneyPanel<TMoneyPanel>({}, true);
        HideUserNamePopup();
    }

    // The authored panels; GetMoneyPanel is this field, MoneyPanel() the registered bar.
    template <class P> void SetMoneyPanel(P* panel) { _moneyPanel.Assign(panel); }
    template <class P> void SetSetUserNamePanel(P* panel) { _setUserNamePanel.Assign(panel); }
    UI::MoneyPanel* GetMoneyPanel() const { return _moneyPanel.Get(); }
    UI::SetUserNamePanel* GetSetUserNamePanel() const { return _setUserNamePanel.Get(); }

private:
    void HideUserNamePopup();

    UIPanelField<UI::MoneyPanel> _moneyPanel;
    UIPanelField<UI::SetUserNamePanel> _setUserNamePanel;
};

}  // namespace TulverminkRemaster::UI
