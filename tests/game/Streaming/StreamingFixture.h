/*
 * Provides the shared setup for streaming tests: a section controller whose character steps,
 * tutorial state and section lists are all driven by the test. SetUp creates and wires the
 * controller but does not start it, so a test can first apply settings and fill the lists. Start
 * then creates the pools and starts the controller, and StepInto reports a cell and runs one
 * frame. Live, LiveNames and EnvironmentEnds turn the controller's records into plain vectors that
 * can be compared in one expectation.
 */
#pragma once
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "Gameplay/ICharacterGridStepSource.h"
#include "Gameplay/ITutorialProgress.h"
#include "Gameplay/SectionController.h"
#include "InGameLevelGeneration/MapFolderSectionLists.h"
#include "engine/core/GameObject.h"
#include "track/sections/TrackSectionTest.h"

namespace StreamingTests {

using namespace TrackSectionTests;
using TulverminkRemaster::Gameplay::SectionController;

// Stands in for the character: raises the grid-step event when the test says so.
class ScriptedGridSteps : public TulverminkRemaster::Gameplay::ICharacterGridStepSource {
public:
    Engine::Event<int>& CharacterStepIntoNewGrid() override { return _steps; }
    void StepInto(int gridIndex) { _steps.Invoke(gridIndex); }

private:
    Engine::Event<int> _steps;
};

// The tutorial counts as completed by default, so it is laid only in tests that set the flag to
// false.
class TutorialState : public TulverminkRemaster::Gameplay::ITutorialProgress {
public:
    bool completed = true;
    bool IsTutorialCompleted() const override { return completed; }
};

// A range of cells, half open: [4, 8) covers cells 4 to 7, and the next section starts at 8.
struct Span {
    int start;
    int end;
    bool operator==(const Span&) const = default;
};
// Lets a failed comparison print readable ranges in place of raw bytes.
inline std::ostream& operator<<(std::ostream& os, const Span& s) {
    return os << "[" << s.start << ", " << s.end << ")";
}

class StreamingTest : public TrackSectionTest {
protected:
    void SetUp() override {
        TrackSectionTest::SetUp();
        controller = Engine::GameObject::Create("Sections")->AddComponent<SectionController>();
        Wire(*controller);
        // One road section is listed by default, so tests about obstacles need not set up an
        // environment. A test may replace the list before it calls Start.
        lists.SetEnvironmentSectionDatas({&Environment("sections/TestMap/environment/E1_Road.json")});
    }

    // Kept apart from SetUp so that a test that creates its own controller can connect it to the
    // same sources.
    void Wire(SectionController& c) {
        c.SetSectionListSource(&lists);
        c.SetCharacterGridStepSource(&steps);
        c.SetTutorialProgress(&tutorial);
    }

    // An obstacle section of `cells` cells holding one element at z 1: a Block, or a Gate for a
    // gateway section. `extra` adds members.
    const IGL::ObstacleSectionData* Section(const std::string& name, int cells, bool gateway = false,
                                            const std::string& extra = "") {
        // The JSON is assembled as text, so `extra` must be complete members without a leading
        // comma; the comma is added here when it is not empty.
        return &ObstaclesText("sections/gen/" + name + ".json",
                              "{\"_gridAmount\": " + std::to_string(cells) +
                                  ", \"_obstacles\": [{\"TemplateReference\": \"templates/" +
                                  (gateway ? "Gate" : "Block") + ".json\", \"LocalPosition\": [0, 0, 1]}]" +
                                  (extra.empty() ? "" : ", " + extra) + "}");
    }
    // Settings whose start section is an element-free section of `cells` cells.
    TrackSettings WithStart(TrackSettings s, int cells) {
        // The length is part of the path, so start sections of different lengths do not share one.
        const std::string path = "sections/gen/Start" + std::to_string(cells) + ".json";
        ObstaclesText(path, "{\"_gridAmount\": " + std::to_string(cells) + "}");
        s.emptyObstacleStart = path;
        return s;
    }

    // Pools for every listed section, then Initialize and StartSystem.
    void Start() {
        // The pools must exist before the controller lays anything, since builds take their
        // elements from them. Sections listed after this call can use only templates that already
        // have a pool.
        IGL::SectionPools::CreateObjectPools(lists);
        controller->Initialize();
        controller->StartSystem();
    }

    // One grid step reported, then one frame.
    void StepInto(int gridIndex) {
        steps.StepInto(gridIndex);
        Step();
    }

    // The order is that of the records, with the section furthest behind first, so front() is the
    // next to be torn down and back() the newest.
    std::vector<Span> Live() const {
        std::vector<Span> spans;
        for (const auto& r : controller->ObstacleSectionSpawners()) spans.push_back({r.StartGridIndex, r.EndGridIndex});
        return spans;
    }
    std::vector<std::string> LiveNames() const {
        std::vector<std::string> names;
        for (const auto& r : controller->ObstacleSectionSpawners())
            names.push_back(r.ObstacleSectionSpawner->SectionData()->SourcePath());
        return names;
    }
    std::vector<int> EnvironmentEnds() const {
        std::vector<int> ends;
        for (const auto& r : controller->EnvironmentSectionSpawners()) ends.push_back(r.EndGridIndex);
        return ends;
    }

    ScriptedGridSteps steps;
    TutorialState tutorial;
    IGL::MapFolderSectionLists lists;
    // Not deleted by the fixture: the component belongs to its game object and is gone once that
    // is destroyed.
    SectionController* controller = nullptr;
};

}  // namespace StreamingTests
