#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/localization/Localization.h"
#include "engine/ui/Text.h"

namespace Engine {

// Shows one localized string on a Text: set when enabled and again on every change of the
// selected locale for as long as the component lives. For authored labels only; texts that come
// from outside (a user name, a server message) are set directly and never looked up. Before the
// string tables are up the label keeps the text it was made with.
class LocalizedText final : public Component {
public:
    // The label to write to; without one, the Text on this object.
    void SetTarget(Text* target) { _target = target; }
    void SetEntry(std::string_view table, std::string_view key, std::vector<LocalizedArgument> args = {});
    void SetArguments(std::vector<LocalizedArgument> args);

    const std::string& Table() const { return _table; }
    const std::string& Key() const { return _key; }

    // Writes the current string now.
    void Refresh();

    void Awake() override;
    void OnEnable() override;

private:
    Ref<Text> _target;
    std::string _table = "Texts";
    std::string _key;
    std::vector<LocalizedArgument> _args;
    // The last string written, kept so that a panel shown again refreshes its labels in place.
    std::string _shown;
    bool _subscribed = false;
};

}  // namespace Engine
