#pragma once
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/content/Template.h"
#include "engine/core/Transform.h"
#include "engine/data/AssetReference.h"
#include "engine/task/Task.h"

namespace Engine {

class GameObject;

// Downloadable content by reference. A reference is a catalogue key such as
// "skins/Tulvermink_Default"; the catalogue (assets/content/Catalogue.json) lists the built-in
// entries, each naming the template file under assets/ that answers it.
//
// LoadAssetAsync answers on the main thread, never in the frame it was asked (at least one frame
// later; the headless latency adds more): the template, null for a reference the catalogue does
// not list or whose file is not a template, or a failure (ContentLoadError) for an entry told to
// fail. An empty reference, or one that is not a relative path inside the content (checked with
// AssetReference::IsSafeRelativePath), answers null too. Every null answer logs its reason. The
// catalogue and the headless settings are read when the answer is due. A loaded template stays
// loaded for the process.
class ContentLoader {
public:
    static Task<const Template*> LoadAssetAsync(const AssetReference& reference);

    // Catalogue edits, for tests and tools. AddEntry replaces an entry of the same reference.
    static void AddEntry(std::string_view reference, std::string_view templatePath);
    static void RemoveEntry(std::string_view reference);
    static bool HasEntry(std::string_view reference);

    // Headless behaviour: frames before an answer (default 1; below 1 counts as 1), and entries
    // that answer none or fail with the given message (an empty message takes the failure back).
    // ResetForTests goes back to the catalogue file and the defaults.
    static void SetLatencyFrames(int frames);
    static void SetAnswersNone(std::string_view reference, bool none);
    static void SetFails(std::string_view reference, std::string message);

    // For the content system's built-in labels, which answer like references.
    static int LatencyFrames();
    // The message SetFails gave `reference`, or empty.
    static std::string FailureFor(std::string_view reference);

    static void ResetForTests();
};

// A failed content load.
class ContentLoadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A copy of `tmpl` placed as a child of `parent` (local position, rotation and scale as authored).
GameObject* Instantiate(const Template& tmpl, Transform* parent);

}  // namespace Engine
