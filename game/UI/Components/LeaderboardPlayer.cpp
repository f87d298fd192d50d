/*
 * Writes one row's data into its parts, each on its own, so a missing part leaves out only its own
 * field. Marks are set both on and off, which lets a row be filled again for another player.
 */
#include "UI/Components/LeaderboardPlayer.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace TulverminkRemaster::UI {

void LeaderboardPlayer::SetParts(Engine::GameObject* bilet, Engine::Text* order, Engine::Text* name,
                                 Engine::Text* score, Engine::GameObject* outline) {
    _bilet = bilet;
    _order = order;
    _name = name;
    _score = score;
    _outline = outline;
}

void LeaderboardPlayer::InitializeComponent(const LeaderboardPlayerComponentData& data) {
    if (Engine::GameObject* bilet = _bilet.Get()) bilet->SetActive(data.IsBilet);
    if (Engine::Text* order = _order.Get()) {
        // The ticket mark and the rank exclude each other. The rank text is written even while
        // hidden: -1 gives a dash, 7 gives "7".
        order->gameObject()->SetActive(!data.IsBilet);
        order->SetText(data.Order == -1 ? std::string("-") : std::to_string(data.Order));
    }
    if (Engine::Text* name = _name.Get()) {
        // Never markup: a name such as "<mspace=9px>x" is shown as typed.
        name->SetRichText(false);
        name->SetText(data.Name);
    }
    if (Engine::Text* score = _score.Get()) score->SetText(std::to_string(data.Score));
    if (Engine::GameObject* outline = _outline.Get()) outline->SetActive(data.IsPlayer);
}

}  // namespace TulverminkRemaster::UI
