#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "Gameplay/ICharacterGridStepSource.h"
#include "Gameplay/ITutorialProgress.h"
#include "Gameplay/SpawnedEnvironmentSectionData.h"
#include "Gameplay/SpawnedObstacleSectionData.h"
#include "General/PausableGameSystemSingleton.h"
#include "InGameLevelGeneration/ISectionListSource.h"
#include "engine/task/RoutineHandle.h"
#include "engine/task/Task.h"

namespace TulverminkRemaster::Gameplay {

// Builds the track ahead of the character out of authored sections and tears it down behind it.
// Two layers run side by side, measured in grid cells: obstacle sections, chosen at random under a
// length budget and a spacing rule for gateway sections, and environment sections, which never
// run ahead of the obstacles. The run starts with a synchronous build; after that every grid step
// of the character queues one step (tear down what lies behind, then top up ahead), run one at a
// time and spread over frames, one element per frame, unless the character has come close to the
// end of the built track.
//
// Its sources are wired before Initialize: the map's section lists, the character's grid-step
// event and the tutorial state. Streaming tasks belong to this component: once it is destroyed
// they never resume.
class SectionController : public General::PausableGameSystemSingleton<SectionController> {
public:
    static constexpr const char* FullTypeName = "TulverminkRemaster.Gameplay.SectionController";
    using ForceFinishGetter = std::function<bool()>;

    SectionController();

    // The current map's section lists, read at each use; none means empty lists.
    void SetSectionListSource(const InGameLevelGeneration::ISectionListSource* sectionLists) {
        _sectionLists = sectionLists;
    }
    // Subscribed to at Initialize. The subscription ends with this component.
    void SetCharacterGridStepSource(ICharacterGridStepSource* source) { _gridStepSource = source; }
    // None counts as a completed tutorial.
    void SetTutorialProgress(const ITutorialProgress* tutorialProgress) { _tutorialProgress = tutorialProgress; }

    // Registers the instance, resets both frontiers, copies TargetIndex and subscribes to the grid
    // steps once.
    void Initialize() override;
    // The start build: the tutorial sections when the tutorial is due, the empty start section,
    // then a refill.
    void StartSystem() override;
    // Every frame, started or not, paused or not: the force flags, their log lines, and at most one
    // queued step started.
    void Update() override;

    // The character entered a new cell.
    void OnCharacterStepIntoNewGrid(int gridIndex);

    // The force-finish getter of every time-sliced build and teardown.
    bool ShouldForceSpawn() const { return _shouldForceSpawnObstacle || _shouldForceSpawnEnvironment; }
    // The end of the last live gateway section, or 0 without one.
    int LastSpawnedGatewayIndex() const;
    // The start build laid at least one tutorial section: only then does the run hold input back.
    bool TutorialSectionsLaid() const { return _tutorialSectionsLaid; }

    // Live state, for the run's other systems and for tests.
    const std::vector<SpawnedObstacleSectionData>& ObstacleSectionSpawners() const { return _obstacleSectionSpawners; }
    const std::vector<SpawnedEnvironmentSectionData>& EnvironmentSectionSpawners() const {
        return _environmentSectionSpawners;
    }
    int LiveObstacleLength() const;
    int CurrentObstacleIndex() const { return _currentObstacleIndex; }
    int CurrentEnvironmentIndex() const { return _currentEnvironmentIndex; }
    int CharacterGridIndex() const { return _characterGridIndex; }
    bool IsProgressing() const { return _isProgressing; }
    std::size_t QueuedGridStepCount() const { return _queueCount; }
    bool ShouldForceSpawnObstacle() const { return _shouldForceSpawnObstacle; }
    bool ShouldForceSpawnEnvironment() const { return _shouldForceSpawnEnvironment; }

private:
    using ObstacleSectionData = InGameLevelGeneration::ObstacleSectionData;
    using EnvironmentSectionData = InGameLevelGeneration::EnvironmentSectionData;
    using ObstacleSectionSpawner = InGameLevelGeneration::ObstacleSectionSpawner;
    using EnvironmentSectionSpawner = InGameLevelGeneration::EnvironmentSectionSpawner;

    void TrySpawnNewSections();
    Engine::Task<void> TrySpawnNewSectionsAsync();
    void SpawnObstacles();
    Engine::Task<void> SpawnObstaclesAsync(const ForceFinishGetter& forceFinishGetter);
    void SpawnObstacleSection(const ObstacleSectionData* section, bool forceSpawnPowerUps);
    Engine::Task<void> SpawnObstacleSectionAsync(const ObstacleSectionData* section,
                                                 const ForceFinishGetter& forceFinishGetter);
    void SpawnEnvironment();
    Engine::Task<void> SpawnEnvironmentAsync(const ForceFinishGetter& forceFinishGetter);
    Engine::Task<void> RunProgressAsync(int gridIndex);
    Engine::Task<void> DestroySectionBeforeCharacterStepIntoNewGrid(int gridIndex);

    // The decisions both forms share.
    bool ShouldRefill() const;
    // The next random obstacle section, or null when the layer is full or nothing fits.
    const ObstacleSectionData* PickObstacleSection();
    // The next random environment section, or null when the layer has caught up or nothing fits.
    const EnvironmentSectionData* PickEnvironmentSection();
    // Keeps at most one power-up and one gem row of a built section, by chance, and records it.
    void FinishObstacleSection(std::shared_ptr<ObstacleSectionSpawner> spawner, bool isGateway, float powerUpDraw,
                               float gemDraw, bool forceSpawnPowerUps);
    void RecordEnvironmentSection(std::shared_ptr<EnvironmentSectionSpawner> spawner);
    // Gives back what a section whose build failed had already placed.
    void ReturnUnrecordedSections() noexcept;
    void StartNextQueuedStep();

    const std::vector<const ObstacleSectionData*>& ObstacleLists() const;
    const std::vector<const EnvironmentSectionData*>& EnvironmentLists() const;

    std::vector<SpawnedObstacleSectionData> _obstacleSectionSpawners;
    std::vector<SpawnedEnvironmentSectionData> _environmentSectionSpawners;
    // A first-in first-out ring over one vector, which grows only when it is full, so a warm run
    // does not allocate however long a backlog lasts.
    std::vector<int> _charGridProcessQueue;
    std::size_t _queueHead = 0;
    std::size_t _queueCount = 0;
    int _currentObstacleIndex = 0;
    int _currentEnvironmentIndex = 0;
    int _targetIndex = 0;
    bool _isSubscribed = false;
    int _characterGridIndex = 0;
    bool _isProgressing = false;
    bool _shouldForceSpawnObstacle = false;
    bool _shouldForceSpawnEnvironment = false;
    bool _tutorialSectionsLaid = false;

    const InGameLevelGeneration::ISectionListSource* _sectionLists = nullptr;
    ICharacterGridStepSource* _gridStepSource = nullptr;
    const ITutorialProgress* _tutorialProgress = nullptr;
    // Made once: every build and teardown asks it through a reference.
    ForceFinishGetter _forceFinishGetter;
    Engine::RoutineHandle _progressRoutine;
    // Sections being built by the running step, not yet recorded.
    std::shared_ptr<ObstacleSectionSpawner> _buildingObstacleSection;
    std::shared_ptr<EnvironmentSectionSpawner> _buildingEnvironmentSection;
    // Working lists kept between uses.
    std::vector<const ObstacleSectionData*> _obstacleCandidates;
    std::vector<const EnvironmentSectionData*> _environmentCandidates;
    std::vector<std::shared_ptr<InGameLevelGeneration::ObstacleManager>> _powerUps;
    std::vector<std::shared_ptr<InGameLevelGeneration::MoneyManager>> _gems;
    std::vector<std::size_t> _torndown;
};

}  // namespace TulverminkRemaster::Gameplay
