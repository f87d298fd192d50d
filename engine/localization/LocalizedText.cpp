#include "engine/localization/LocalizedText.h"

#include "engine/core/GameObject.h"

namespace Engine {

void LocalizedText::SetEntry(std::string_view table, std::string_view key, std::vector<LocalizedArgument> args) {
    _table = table;
    _key = key;
    _args = std::move(args);
    if (isActiveAndEnabled()) Refresh();
}

void LocalizedText::SetArguments(std::vector<LocalizedArgument> args) {
    _args = std::move(args);
    if (isActiveAndEnabled()) Refresh();
}

void LocalizedText::Refresh() {
    if (!_target) _target = gameObject()->GetComponent<Text>();
    // Until the tables are up the label keeps the text it was authored with.
    if (!_target || _key.empty() || !Localization::IsInitialized()) return;
    Localization::GetStringInto(_shown, _table, _key, _args);
    _target->SetText(_shown);
}

void LocalizedText::Awake() {
    if (_subscribed) return;
    _subscribed = true;
    // Bound to this component, so the handler goes with it.
    Localization::SelectedLocaleChanged.Subscribe(*this, [this](const std::string&) { Refresh(); });
}

void LocalizedText::OnEnable() { Refresh(); }

}  // namespace Engine
