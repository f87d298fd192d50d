// Element template files: the parser and, for a recipe it accepts, a copy built from it.
#include "FuzzSupport.h"
#include "Gameplay/Tutorial/TutorialComponents.h"
#include "InGameLevelGeneration/TrackComponents.h"
#include "engine/content/TemplateParser.h"

using namespace TulverminkRemaster;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fuzz::Quiet();
    // The component types the shipped templates name; a reset clears them.
    InGameLevelGeneration::RegisterTrackComponents();
    Gameplay::Tutorial::RegisterTutorialComponents();
    (void)Engine::TemplateParser::Parse(Fuzz::Text(data, size), "fuzz/Template.json", 1);
    Engine::Application::ResetForTests();
    return 0;
}
