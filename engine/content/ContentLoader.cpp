/*
 * Resolves content references to templates after a delay counted in frames. LoadAssetAsync starts
 * a coroutine that waits out the latency and then calls Answer, which looks at the simulated
 * failures, the entries and the references told to answer none, in that order, before it asks
 * TemplateRegistry. The entries come from the catalogue on first use, and AddEntry and RemoveEntry
 * edit the same map. All of this sits in one state that ResetForTests returns to its defaults.
 */
#include "engine/content/ContentLoader.h"

#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>

#include "engine/content/Instantiate.h"
#include "engine/content/TemplateRegistry.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/io/AssetPaths.h"
#include "engine/io/AssetText.h"
#include "engine/task/Waits.h"

namespace Engine {

namespace {

constexpr const char* CataloguePath = "content/Catalogue.json";

struct LoaderState {
    bool catalogueRead = false;
    std::map<std::string, std::string, std::less<>> entries;  // reference -> template path under assets/
    std::set<std::string, std::less<>> answersNone;
    std::map<std::string, std::string, std::less<>> failures;  // reference -> message
    int latencyFrames = 1;
};

LoaderState& State() {
    // Allocated and never freed, so it can still be used while other statics are being destroyed.
    static auto* state = new LoaderState();
    return *state;
}

// One rule serves both sides of an entry, the reference and the template path.
bool IsUsable(std::string_view reference) { return AssetPaths::IsAssetPath(reference); }

// The built-in entries, read once after each reset; edits made since are layered over them. A bad
// entry is reported and left out, the rest stay usable.
void ReadCatalogue(LoaderState& state) {
    const std::string source = CataloguePath;
    const auto text = AssetText::ReadAsset(source, "a catalogue");
    if (!text) return;
    const auto root = nlohmann::ordered_json::parse(*text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) return Debug::LogError(source + ": the text is not a JSON object");
    for (const auto& [key, value] : root.items())
        // Labels and remote packs are ContentLabels' part of the catalogue.
        if (key != "entries" && key != "labels" && key != "remote")
            Debug::LogWarning(source + ": unknown member " + key + " is ignored");
    const auto it = root.find("entries");
    if (it == root.end() || !it->is_object())
        return Debug::LogError(source + ": member entries must map references to template paths");
    for (const auto& [reference, path] : it->items()) {
        const std::string member = "member entries." + reference;
        if (!IsUsable(reference)) {
            Debug::LogError(source + ": " + member + " is not a relative reference inside the content");
            continue;
        }
        if (!path.is_string() || !IsUsable(path.get_ref<const std::string&>())) {
            Debug::LogError(source + ": " + member + " must be a relative template path inside the assets folder");
            continue;
        }
        // Written into the same map that later edits use. Catalogue runs this before it hands out
        // the state, so an edit replaces a built-in entry and never the reverse.
        state.entries[reference] = path.get<std::string>();
    }
}

LoaderState& Catalogue() {
    LoaderState& state = State();
    if (!state.catalogueRead) {
        // Set before reading, so a catalogue that cannot be read is reported once and leaves the
        // map empty until a reset.
        state.catalogueRead = true;
        Application::AddResetHook(ResetStage::Content, &ContentLoader::ResetForTests);
        ReadCatalogue(state);
    }
    return state;
}

// What the content answers for `reference` at the moment the answer is due.
const Template* Answer(const std::string& reference) {
    // A malformed reference gives null with an error, before any failure set for it is considered.
    if (!IsUsable(reference)) {
        Debug::LogError("ContentLoader: \"" + reference + "\" is not a relative content reference");
        return nullptr;
    }
    LoaderState& state = Catalogue();
    // Checked before the entries, so a reference can be made to fail whether or not it has one,
    // and a failure wins over answering none.
    if (auto failure = state.failures.find(reference); failure != state.failures.end())
        throw ContentLoadError(failure->second);
    const auto entry = state.entries.find(reference);
    // The entry itself stays in the map while its reference answers none, so HasEntry still
    // reports it and the setting can be taken back.
    if (entry == state.entries.end() || state.answersNone.count(reference) > 0) {
        Debug::LogWarning("ContentLoader: no content under the reference " + reference);
        return nullptr;
    }
    const Template* tmpl = TemplateRegistry::Load(entry->second);
    if (!tmpl)
        Debug::LogError("ContentLoader: the reference " + reference + " names " + entry->second +
                        ", which is not a template");
    return tmpl;
}

// Takes the reference by value: a coroutine keeps its parameters, not what a reference points at.
Task<const Template*> Load(std::string reference, int latencyFrames) {
    // The count is this load's own copy. With a latency of 3 the coroutine waits three times, and
    // Answer then sees the state of that later frame.
    for (int i = 0; i < latencyFrames; ++i) co_await NextFrame();
    co_return Answer(reference);
}

}  // namespace

Task<const Template*> ContentLoader::LoadAssetAsync(const AssetReference& reference) {
    // The latency is fixed at the call, so a later SetLatencyFrames does not affect loads already
    // waiting. Entries and failures changed during the wait do count.
    return Load(reference.path, State().latencyFrames);
}

void ContentLoader::AddEntry(std::string_view reference, std::string_view templatePath) {
    if (!IsUsable(reference) || !IsUsable(templatePath)) {
        Debug::LogError("ContentLoader: an entry needs a relative reference and a relative template path, not \"" +
                        std::string(reference) + "\" -> \"" + std::string(templatePath) + "\"");
        return;
    }
    // Goes through Catalogue rather than State; otherwise a first read coming later would
    // overwrite this entry with the built-in one.
    Catalogue().entries[std::string(reference)] = std::string(templatePath);
}

void ContentLoader::RemoveEntry(std::string_view reference) {
    LoaderState& state = Catalogue();
    // The map can be searched with a string_view thanks to std::less<>, and erasing by iterator
    // avoids building a std::string key. A removed built-in entry stays away until the next reset.
    if (auto it = state.entries.find(reference); it != state.entries.end()) state.entries.erase(it);
}

bool ContentLoader::HasEntry(std::string_view reference) {
    LoaderState& state = Catalogue();
    return state.entries.find(reference) != state.entries.end();
}

void ContentLoader::SetLatencyFrames(int frames) {
    if (frames < 1) {
        Debug::LogWarning(
            "ContentLoader: a latency below one frame counts as one; answers never come in the asking frame");
        frames = 1;
    }
    // The hook is added here as well, because this setter does not go through Catalogue and a test
    // may change the latency without ever loading anything. SetAnswersNone and SetFails do the
    // same.
    Application::AddResetHook(ResetStage::Content, &ContentLoader::ResetForTests);
    State().latencyFrames = frames;
}

void ContentLoader::SetAnswersNone(std::string_view reference, bool none) {
    Application::AddResetHook(ResetStage::Content, &ContentLoader::ResetForTests);
    auto& set = State().answersNone;
    if (none)
        set.emplace(reference);
    else if (auto it = set.find(reference); it != set.end())
        set.erase(it);
}

void ContentLoader::SetFails(std::string_view reference, std::string message) {
    Application::AddResetHook(ResetStage::Content, &ContentLoader::ResetForTests);
    auto& failures = State().failures;
    // An empty message takes the failure back.
    if (message.empty()) {
        // Taking back a failure that was never set changes nothing.
        if (auto it = failures.find(reference); it != failures.end()) failures.erase(it);
        return;
    }
    failures[std::string(reference)] = std::move(message);
}

int ContentLoader::LatencyFrames() { return State().latencyFrames; }

std::string ContentLoader::FailureFor(std::string_view reference) {
    const auto& failures = State().failures;
    const auto it = failures.find(reference);
    // An empty result clearly means no failure, since SetFails never stores an empty message.
    return it == failures.end() ? std::string() : it->second;
}

// Drops edits, simulated failures and none answers, returns the latency to one frame and makes the
// next use of the entries read the catalogue again.
void ContentLoader::ResetForTests() { State() = LoaderState(); }

}  // namespace Engine
