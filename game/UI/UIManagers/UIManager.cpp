#include "UI/UIManagers/UIManager.h"

#include "engine/core/Log.h"

namespace TulverminkRemaster::UI {

namespace {
constexpr std::size_t kPanelsPerParent = 16;

// Moves a panel under `parent` keeping its local values, so the same anchors and offsets place it
// inside the new parent. A missing parent is reported and the panel stays where it is.
void MoveUnder(UIPanelBase& panel, const Engine::Ref<Engine::Transform>& parent) {
    Engine::Transform* p = parent.Get();
    if (!p) {
        Engine::Debug::LogError("UIManager has no parent to move the panel under");
        return;
    }
    panel.transform()->SetParent(p, false);
}
}  // namespace

void UIManager::SetParents(Engine::Transform* openPanelParent, Engine::Transform* inactivePanelParent,
                           Engine::Transform* openPopupParent, Engine::Transform* inactivePopupParent,
                           Engine::Transform* moneyParent) {
    _openPanelParent = openPanelParent;
    _inactivePanelParent = inactivePanelParent;
    _openPopupParent = openPopupParent;
    _inactivePopupParent = inactivePopupParent;
    _moneyParent = moneyParent;
    // Panels move in and out of these during a run; their first arrival must not grow a list.
    for (Engine::Transform* parent : {openPanelParent, inactivePanelParent, openPopupParent, inactivePopupParent, moneyParent})
        if (parent) parent->ReserveChildren(kPanelsPerParent);
}

void UIManager::FinishShow(UIPanelBase& panel, Engine::Transform* target, Action callback, bool isInstant) {
    const Engine::Ref<Engine::Transform> parent(target);
    MoveUnder(panel, parent);
    panel.transform()->SetAsLastSibling();
    panel.MakeInteractable();
    panel.ShowAnimation(std::move(callback), isInstant);
}

void UIManager::HidePanel(UIPanelBase& panel, Action callback, bool isInstant, Engine::Transform* parent) {
    const Engine::Ref<Engine::Transform> target(
        parent ? parent : (panel.IsPopup() ? InactivePopupParent() : InactivePanelParent()));
    panel.gameObject()->SetActive(true);
    // The panel's HideAnimation drops this completion once a newer transition has begun; one that
    // begins inside the caller's callback stops the rest as well.
    panel.HideAnimation(
        [self = Engine::Ref<UIPanelBase>(&panel), target, callback = std::move(callback)] {
            UIPanelBase* p = self.Get();
            if (!p) return;
            const std::uint64_t transition = p->TransitionCount();
            if (callback) callback();
            if (!self.IsAlive() || p->TransitionCount() != transition) return;
            p->MakeNonInteractable();
            MoveUnder(*p, target);
            p->gameObject()->SetActive(false);
        },
        isInstant);
}

void UIManager::HideMoneyBar(UIPanelBase* bar, Action callback, bool isInstant) {
    // Nothing to hide is no fault: a scene may change before any bar was made.
    if (!bar) {
        Engine::Debug::LogWarning("There is no MoneyPanel registered to hide");
        return;
    }
    HidePanel(*bar, std::move(callback), isInstant, MoneyParent());
}

void UIManager::ReportMissingMoneyPanel() { Engine::Debug::LogError("There is no MoneyPanel registered to show"); }

}  // namespace TulverminkRemaster::UI
