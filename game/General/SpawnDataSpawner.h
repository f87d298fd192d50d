#pragma once
#include <memory>

namespace TulverminkRemaster::General {

// Builds the element of one spawn-data record and answers the manager that now holds it. The
// section's lists own the managers; elements point back at them only weakly.
template <class TManager, class T>
class SpawnDataSpawner {
public:
    virtual ~SpawnDataSpawner() = default;
    virtual std::shared_ptr<TManager> SpawnElement() = 0;
};

}  // namespace TulverminkRemaster::General
