#pragma once
#include <utility>

#include "UI/Action.h"
#include "UI/RegisteredPanel.h"
#include "UI/UIPanel.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/InstanceSlot.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace TulverminkRemaster::UI {

// The money bar (written with the global panels); only its registered instance is used here.
class MoneyPanel;

// A scene's owner of panels. A panel is shown by moving it, active, under an open parent as the
// last child, and hidden by moving it, inactive, under an inactive parent; which panels are shown
// is simply which ones sit under the open parents. The five parents are assigned by the scene.
class UIManager : public Engine::Component {
public:
    // The manager that most recently registered itself as its scene's manager; none once it has
    // been destroyed.
    static UIManager* CurrentUIManager() { return CurrentSlot::TryInstance(); }

    // The scene's layout. Popup parents are expected to draw above the panel parents.
    void SetParents(Engine::Transform* openPanelParent, Engine::Transform* inactivePanelParent,
                    Engine::Transform* openPopupParent, Engine::Transform* inactivePopupParent,
                    Engine::Transform* moneyParent);
    Engine::Transform* OpenPanelParent() const { return _openPanelParent.Get(); }
    Engine::Transform* InactivePanelParent() const { return _inactivePanelParent.Get(); }
    Engine::Transform* OpenPopupParent() const { return _openPopupParent.Get(); }
    Engine::Transform* InactivePopupParent() const { return _inactivePopupParent.Get(); }
    Engine::Transform* MoneyParent() const { return _moneyParent.Get(); }

    // The registered money bar, or none. (A template only so that this header need not include the
    // bar's own; callers that read it include that header.)
    template <class TPanel = UI::MoneyPanel>
    TPanel* MoneyPanel() const {
        return TPanel::Instance();
    }

    virtual void Initialize() {}

    // Opens `panel` with `data`: activates it, fills it (still under its old parent), moves it under
    // `parent` (or its open parent) keeping its local values, makes it the last child and
    // interactable, then plays its open animation. `callback` runs when that animation ends, before
    // ScreenOpened.
    template <class T>
    void ShowPanelToTop(UIPanel<T>& panel, T data, Action callback = {}, bool isInstant = false,
                        Engine::Transform* parent = nullptr) {
        Engine::Transform* target = parent ? parent : (panel.IsPopup() ? OpenPopupParent() : OpenPanelParent());
        panel.gameObject()->SetActive(true);
        panel.InitializeScreen(data);
        FinishShow(panel, target, std::move(callback), isInstant);
    }

    // Closes `panel`: activates it and plays its close animation; at its end `callback` (if any),
    // then non-interactable, moved under `parent` (or its inactive parent) keeping its local values
    // and deactivated; ScreenClosed comes last. The controls stay live while the animation plays.
    void HidePanel(UIPanelBase& panel, Action callback = {}, bool isInstant = false,
                   Engine::Transform* parent = nullptr);

    // A manager's first preparation of one of its panels: activates it (so all its active controls
    // are collected), runs its Initialize, then shows it at once with `dummyData` when it is open by
    // default, else hides it at once (the record is then not used).
    template <class T>
    void InitializePanel(UIPanel<T>& uiPanel, T dummyData) {
        uiPanel.gameObject()->SetActive(true);
        uiPanel.Initialize();
        if (uiPanel.IsOpenByDefault())
            ShowPanelToTop(uiPanel, std::move(dummyData), {}, true);
        else
            HidePanel(uiPanel, {}, true);
    }

    // Shows the registered money bar under this manager's money parent.
    template <class TPanel = UI::MoneyPanel>
    void ShowMoneyPanel(typename TPanel::PanelData data, Action callback = {}, bool isInstant = false) {
        TPanel* bar = TPanel::Instance();
        if (!bar) {
            ReportMissingMoneyPanel();
            return;
        }
        ShowPanelToTop(*bar, std::move(data), std::move(callback), isInstant, MoneyParent());
    }
    // Hides the registered money bar and parks it, inactive, under this manager's money parent.
    // (Only the bar's registration is read, so callers need not include the bar's header.)
    template <class TPanel = UI::MoneyPanel>
    void HideMoneyPanel(Action callback = {}, bool isInstant = false) {
        HideMoneyBar(RegisteredPanel<TPanel>::Get(), std::move(callback), isInstant);
    }

protected:
    UIManager() = default;
    static void SetCurrentUIManager(UIManager* manager) { CurrentSlot::SetInstance(manager); }

private:
    void FinishShow(UIPanelBase& panel, Engine::Transform* target, Action callback, bool isInstant);
    void HideMoneyBar(UIPanelBase* bar, Action callback, bool isInstant);
    static void ReportMissingMoneyPanel();

    Engine::Ref<Engine::Transform> _openPanelParent;
    Engine::Ref<Engine::Transform> _inactivePanelParent;
    Engine::Ref<Engine::Transform> _openPopupParent;
    Engine::Ref<Engine::Transform> _inactivePopupParent;
    Engine::Ref<Engine::Transform> _moneyParent;

    using CurrentSlot = Engine::InstanceSlot<UIManager, Engine::InstancePolicy::Replace, struct CurrentUIManagerTag>;
};

}  // namespace TulverminkRemaster::UI
