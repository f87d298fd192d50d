#pragma once
#include <concepts>

#include "UI/UIManagers/UIManager.h"
#include "UI/UIPanelBase.h"
#include "engine/core/Ref.h"

namespace TulverminkRemaster::UI {

// A manager's authored reference to one of its panels. The manager's header only names the panel
// type; the scene that assigns the panel sees its full type, and the assignment keeps what the
// manager later needs: the panel as its base and how to prepare it with a record of its
// placeholder generator (the panel's `DummyDataGenerator`).
template <class TPanel>
class UIPanelField {
public:
    template <class P>
    void Assign(P* panel) {
        static_assert(std::derived_from<P, TPanel>, "the field holds a different panel type");
        _panel = Engine::Ref<TPanel>(panel);
        _base = Engine::Ref<UIPanelBase>(panel);
        _prepare = panel ? &PrepareAs<P> : nullptr;
        _showLive = nullptr;
    }
    // The same, also keeping how to open the panel with a fresh record of its live generator
    // `TGenerator` (found through its Instance at each opening).
    template <class TGenerator, class P>
    void AssignWithGenerator(P* panel) {
        Assign(panel);
        _showLive = panel ? &ShowLiveAs<TGenerator, P> : nullptr;
    }

    TPanel* Get() const { return _panel.Get(); }
    UIPanelBase* Base() const { return _base.Get(); }

    // The manager's InitializePanel with a new placeholder record; false (nothing done) when no live
    // panel is assigned.
    bool InitializeWithPlaceholder(UIManager& manager) const {
        UIPanelBase* panel = _base.Get();
        if (!panel || !_prepare) return false;
        _prepare(manager, *panel);
        return true;
    }

    enum class ShowResult { Shown, NoPanel, NoGenerator };
    // Opens the panel on top through `manager` with a fresh record of its live generator.
    ShowResult ShowWithLiveRecord(UIManager& manager) const {
        UIPanelBase* panel = _base.Get();
        if (!panel || !_showLive) return ShowResult::NoPanel;
        return _showLive(manager, *panel) ? ShowResult::Shown : ShowResult::NoGenerator;
    }

private:
    template <class TGenerator, class P>
    static bool ShowLiveAs(UIManager& manager, UIPanelBase& panel) {
        TGenerator* generator = TGenerator::Instance();
        if (!generator) return false;
        manager.ShowPanelToTop<typename P::PanelData>(static_cast<P&>(panel), generator->GenerateData());
        return true;
    }

    template <class P>
    static void PrepareAs(UIManager& manager, UIPanelBase& panel) {
        static_assert(requires { typename P::DummyDataGenerator; },
                      "a panel names its placeholder generator: using DummyDataGenerator = ...;");
        typename P::DummyDataGenerator generator;
        manager.InitializePanel<typename P::PanelData>(static_cast<P&>(panel), generator.GenerateData());
    }

    Engine::Ref<TPanel> _panel;
    Engine::Ref<UIPanelBase> _base;
    void (*_prepare)(UIManager&, UIPanelBase&) = nullptr;
    bool (*_showLive)(UIManager&, UIPanelBase&) = nullptr;
};

}  // namespace TulverminkRemaster::UI
