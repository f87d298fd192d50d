#pragma once
#include "UI/Components/LeaderboardPlayerComponentData.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class GameObject;
class Text;
}  // namespace Engine

namespace TulverminkRemaster::UI {

// One leaderboard row. Names come from other players, so they are shown as plain text.
class LeaderboardPlayer : public Engine::Component {
public:
    void SetParts(Engine::GameObject* bilet, Engine::Text* order, Engine::Text* name, Engine::Text* score,
                  Engine::GameObject* outline);
    void InitializeComponent(const LeaderboardPlayerComponentData& data);

private:
    Engine::Ref<Engine::GameObject> _bilet;
    Engine::Ref<Engine::Text> _order;
    Engine::Ref<Engine::Text> _name;
    Engine::Ref<Engine::Text> _score;
    Engine::Ref<Engine::GameObject> _outline;
};

}  // namespace TulverminkRemaster::UI
