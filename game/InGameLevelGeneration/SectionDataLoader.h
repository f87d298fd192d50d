#pragma once
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace TulverminkRemaster::InGameLevelGeneration {

class ObstacleSectionData;
class EnvironmentSectionData;

// Reads section files (JSON, paths relative to the assets folder) into section assets. A path is
// read once and then always answers the same asset, kept until Application::ResetForTests; a path
// that failed is tried again at its next use.
//
//     ObstacleSectionData    { "_gridAmount", "_hasSpecialEnvironment", "_specialEnvironment", "_obstacles": [...],
//                              "_tutorialObstacles": [...], "_moneys": [...], "bakedSectionVisualsTemplate",
//                              "_divideIndex" }
//     EnvironmentSectionData { "_gridAmount", "_infiniteItems", "_environmentItems", "_road",
//                              "bakedSectionVisualsTemplate", "roadVisualsCombined", "_divideIndex" }
//     every record           { "TemplateReference": path, "ID", "LocalPosition": [x, y, z], ...its own members }
//
// A missing member keeps its default (lists empty, flags false, references none; a missing
// _gridAmount reads as 1). Every error is logged at error level and names the file and the member
// ("sections/A.json: member _obstacles[2].TemplateReference ..."); a file with an error gives no
// asset. Errors are: text that is not a JSON object, a member of the wrong type, a record without
// a template, a path that does not load, a template of the wrong element kind for its member, an
// environment section without _road, a straight coin row's LineerAmount outside 0 to
// MaxLineerAmount. Unknown members and a stored _gridAmount below 1 (which reads as 1, keeping the
// section) only warn.
class SectionDataLoader {
public:
    // The most coins a straight row may hold.
    static constexpr int MaxLineerAmount = 1000;

    // Null when the file is missing or has an error.
    static const ObstacleSectionData* LoadObstacleSection(std::string_view path);
    static const EnvironmentSectionData* LoadEnvironmentSection(std::string_view path);

    // The same from a text in memory (tests, generated content), kept under `path` as if read from
    // that file. A path already loaded answers the loaded asset and the text is not read.
    static const ObstacleSectionData* LoadObstacleSectionText(std::string_view path, std::string_view text);
    static const EnvironmentSectionData* LoadEnvironmentSectionText(std::string_view path, std::string_view text);

    // Every .json file directly inside the folder, in file-name byte order, so numeric prefixes set
    // the order and a seeded run repeats. A file that fails is left out (its error is logged).
    // nullopt, with an error logged, when the folder cannot be read.
    static std::optional<std::vector<const ObstacleSectionData*>> LoadObstacleSectionFolder(std::string_view folder);
    static std::optional<std::vector<const EnvironmentSectionData*>> LoadEnvironmentSectionFolder(
        std::string_view folder);

    static std::size_t LoadedCount();
    static void ResetForTests();

private:
    class Parser;
};

}  // namespace TulverminkRemaster::InGameLevelGeneration
