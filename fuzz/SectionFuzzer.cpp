// Track section files, read both as an obstacle section and as an environment section; the
// templates they name are the shipped ones.
#include "FuzzSupport.h"
#include "Gameplay/Tutorial/TutorialComponents.h"
#include "InGameLevelGeneration/SectionDataLoader.h"
#include "InGameLevelGeneration/TrackComponents.h"

using namespace TulverminkRemaster;
using InGameLevelGeneration::SectionDataLoader;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fuzz::Quiet();
    InGameLevelGeneration::RegisterTrackComponents();
    Gameplay::Tutorial::RegisterTutorialComponents();
    const std::string_view text = Fuzz::Text(data, size);
    (void)SectionDataLoader::LoadObstacleSectionText("fuzz/Obstacles.json", text);
    (void)SectionDataLoader::LoadEnvironmentSectionText("fuzz/Environment.json", text);
    Engine::Application::ResetForTests();
    return 0;
}
