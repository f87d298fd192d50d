/*
 * Finds the obstacles a scenario can still meet by object name, leaving out those parked at a
 * height of -50 or lower.
 */
#include "CharacterScenarioTest.h"

namespace CharacterScenarios {

std::vector<IGL::Obstacle*> CharacterScenarioTest::LiveObstacles(const std::string& name) const {
    std::vector<IGL::Obstacle*> live;
    for (IGL::Obstacle* o : Engine::FindObjectsOfType<IGL::Obstacle>())
        if (o->gameObject()->name() == name && o->transform()->position().y > -50) live.push_back(o);
    return live;
}

}  // namespace CharacterScenarios
