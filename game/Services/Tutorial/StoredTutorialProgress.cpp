/*
 * Looks up the store's instance at each call and keeps no answer, so a store that appears later is
 * used from then on.
 */
#include "Services/Tutorial/StoredTutorialProgress.h"

#include "Services/LocalPersistentDataManager.h"

namespace TulverminkRemaster::Services {

bool StoredTutorialProgress::IsTutorialCompleted() const {
    const LocalPersistentDataManager* store = LocalPersistentDataManager::Instance();
    return !store || store->IsTutorialCompleted();
}

}  // namespace TulverminkRemaster::Services
