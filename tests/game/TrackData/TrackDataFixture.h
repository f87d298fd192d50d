#pragma once
#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "EngineTest.h"
#include "General/LevelUtility.h"
#include "General/ObjectInstantiater.h"
#include "GlobalData.h"
#include "GlobalStaticData.h"
#include "Gameplay/Character/CharacterSettings.h"
#include "Gameplay/SectionControllerSettings.h"
#include "InGameLevelGeneration/EnvironmentSectionData.h"
#include "InGameLevelGeneration/EnvironmentSectionSpawner.h"
#include "InGameLevelGeneration/MapFolderSectionLists.h"
#include "InGameLevelGeneration/ObstacleSectionData.h"
#include "InGameLevelGeneration/ObstacleSectionSpawner.h"
#include "InGameLevelGeneration/SectionPools.h"
#include "InGameLevelGeneration/TrackComponents.h"
#include "engine/content/Template.h"
#include "engine/content/TemplateRegistry.h"
#include "engine/io/AssetPaths.h"

namespace TrackDataTests {

using TulverminkRemaster::InGameLevelGeneration::EnvironmentSectionData;
using TulverminkRemaster::InGameLevelGeneration::ObstacleSectionData;

// The map every shipped run streams, and the folder of its sections under the assets folder.
inline constexpr const char* MapName = "Map_Default";

// Loads the shipped settings and the default map's section lists through the game's own loaders,
// as a run does. Every test starts from a reset engine, so each loads them afresh.
class TrackDataTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        TulverminkRemaster::InGameLevelGeneration::RegisterTrackComponents();
        ExpectLoads(TulverminkRemaster::GlobalData::LoadAndInitialize().errors);
        ExpectLoads(TulverminkRemaster::GlobalStaticData::LoadAndInitialize().errors);
        ExpectLoads(TulverminkRemaster::Gameplay::Character::CharacterSettings::LoadAndInitialize().errors);
        ExpectLoads(TulverminkRemaster::General::ObjectInstantiater::LoadAndInitialize().errors);
        ExpectLoads(TulverminkRemaster::Gameplay::SectionControllerSettings::LoadAndInitialize().errors);
        lists = TulverminkRemaster::InGameLevelGeneration::MapFolderSectionLists(MapName);
    }

    static void ExpectLoads(const std::vector<std::string>& errors) {
        for (const std::string& e : errors) ADD_FAILURE() << e;
    }

    static const TulverminkRemaster::Gameplay::SectionControllerSettings& Settings() {
        return *TulverminkRemaster::Gameplay::SectionControllerSettings::Instance();
    }
    const std::vector<const ObstacleSectionData*>& Obstacles() const { return lists.ObstacleSectionDatas(); }
    const std::vector<const EnvironmentSectionData*>& Environment() const { return lists.EnvironmentSectionDatas(); }
    const std::vector<const ObstacleSectionData*>& Tutorial() const {
        static const std::vector<const ObstacleSectionData*> none;
        const auto* tutorial = lists.TutorialObstacleSectionDatas();
        return tutorial ? *tutorial : none;
    }
    // Every obstacle section a run can lay: the map's, the tutorial's and the empty start.
    std::vector<const ObstacleSectionData*> AllObstacleSections() const {
        std::vector<const ObstacleSectionData*> all = Obstacles();
        all.insert(all.end(), Tutorial().begin(), Tutorial().end());
        if (Settings().EmptyObstacleStart()) all.push_back(Settings().EmptyObstacleStart());
        return all;
    }

    // The .json files of a folder under the assets folder, as paths relative to it, sorted.
    static std::vector<std::string> JsonFiles(const std::string& folder, bool recursive) {
        namespace fs = std::filesystem;
        const fs::path root(Engine::AssetPaths::Root());
        std::vector<std::string> files;
        auto add = [&](const fs::directory_entry& entry) {
            if (entry.is_regular_file() && entry.path().extension() == ".json")
                files.push_back(entry.path().lexically_relative(root).generic_string());
        };
        if (recursive)
            for (const auto& entry : fs::recursive_directory_iterator(root / folder)) add(entry);
        else
            for (const auto& entry : fs::directory_iterator(root / folder)) add(entry);
        std::sort(files.begin(), files.end());
        return files;
    }

    // The grid offset whose origin lies beyond the speed ramp, where the arcs are longest.
    static int FullSpeedGridOffset() {
        int offset = 1;
        const float vMax = MaxSpeed();
        while (TulverminkRemaster::General::LevelUtility::CalculateCharacterVelocityOnPos(
                   TulverminkRemaster::General::LevelUtility::CalculateGridOffset(offset).z) < vMax)
            offset *= 2;
        return offset;
    }
    static float MinSpeed() { return TulverminkRemaster::General::LevelUtility::CalculateCharacterVelocityOnPos(0); }
    static float MaxSpeed() { return TulverminkRemaster::General::LevelUtility::CalculateCharacterVelocityOnPos(1e9f); }
    static float SectionLength(const TulverminkRemaster::General::SectionData& s) {
        return TulverminkRemaster::General::LevelUtility::CalculateGridOffset(s.GridAmount()).z;
    }

    // Builds the pool of every template the map uses; sections can then be laid.
    void CreatePools() {
        providers = std::make_unique<TulverminkRemaster::InGameLevelGeneration::TrackProviders>();
        providers->Initialize();
        TulverminkRemaster::InGameLevelGeneration::SectionPools::CreateObjectPools(lists);
    }

    TulverminkRemaster::InGameLevelGeneration::MapFolderSectionLists lists;
    std::unique_ptr<TulverminkRemaster::InGameLevelGeneration::TrackProviders> providers;
};

// Calls `visit(node, pathFromRoot)` for a template node and everything below it, in file order.
inline void ForEachNode(const Engine::TemplateNode& node, const std::string& path,
                        const std::function<void(const Engine::TemplateNode&, const std::string&)>& visit) {
    visit(node, path);
    for (const Engine::TemplateNode& child : node.children)
        ForEachNode(child, path.empty() ? child.name : path + "/" + child.name, visit);
}

// The prototype of the first component of type T on a template node, or null.
template <class T>
const T* NodeComponent(const Engine::TemplateNode& node) {
    for (const Engine::TemplateComponent& c : node.components)
        if (const T* t = dynamic_cast<const T*>(c.prototype.get())) return t;
    return nullptr;
}

}  // namespace TrackDataTests
