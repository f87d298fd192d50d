/*
 * Answers which content belongs to a label, from the built-in folders and remote packs listed in
 * the catalogue. The public lookups and AddRemotePack go through Labels, which reads the catalogue
 * on first use and keeps the result in one shared state. ReadLabels checks each entry by itself,
 * so a bad one is logged and skipped while the others stay. ResetForTests empties the state, and
 * the next lookup reads the catalogue again.
 */
#include "engine/content/ContentLabels.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <regex>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/io/AssetPaths.h"
#include "engine/data/AssetReference.h"
#include "engine/io/TextFile.h"

namespace Engine {

namespace {

constexpr const char* CataloguePath = "content/Catalogue.json";

struct LabelState {
    bool read = false;
    std::map<std::string, ContentLabels::BuiltIn, std::less<>> builtIn;
    std::vector<ContentLabels::RemotePack> remote;
};

// Plain access without reading the catalogue, which is what ResetForTests needs; lookups use
// Labels instead.
LabelState& State() {
    static LabelState state;
    return state;
}

// The character set has no slash or backslash, so a name cannot point into another folder. Two
// dots in a row are refused anywhere: \"pack-1.2.zip\" passes, \"a..b\" does not.
bool IsPackFileName(const std::string& file) {
    static const std::regex allowed("[A-Za-z0-9._-]+");
    return std::regex_match(file, allowed) && file.find("..") == std::string::npos;
}

// Upper-case digits fail, so hashes are held in a single spelling.
bool IsSha256(const std::string& hex) {
    static const std::regex allowed("[0-9a-f]{64}");
    return std::regex_match(hex, allowed);
}

void ReadLabels(LabelState& state) {
    const std::string source = CataloguePath;
    const std::optional<std::string> text = TextFile::Read(AssetPaths::Resolve(source));
    if (!text) return;  // the catalogue reader reports it
    // Parsing with exceptions turned off yields a discarded value for malformed text, which the
    // next line tests.
    const auto root = nlohmann::ordered_json::parse(*text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) return;

    // Built-in labels are read before the packs, because each pack's label is checked against them
    // below.
    if (const auto labels = root.find("labels"); labels != root.end()) {
        if (!labels->is_object()) {
            Debug::LogError(source + ": member labels must map labels to a type and a folder");
        } else {
            for (const auto& [label, entry] : labels->items()) {
                const std::string member = "member labels." + label;
                // A non-object entry gets end() for both iterators, so the test below stops before
                // it dereferences either.
                const auto type = entry.is_object() ? entry.find("type") : entry.end();
                const auto folder = entry.is_object() ? entry.find("folder") : entry.end();
                if (type == entry.end() || folder == entry.end() || !type->is_string() || !folder->is_string() ||
                    !AssetReference::IsSafeRelativePath(folder->get_ref<const std::string&>())) {
                    Debug::LogError(source + ": " + member + " must name a type and a relative folder");
                    continue;
                }
                state.builtIn[label] = {type->get<std::string>(), folder->get<std::string>()};
            }
        }
    }
    if (const auto remote = root.find("remote"); remote != root.end()) {
        if (!remote->is_array()) {
            Debug::LogError(source + ": member remote must be a list of packs");
            return;
        }
        std::set<std::string> files;
        for (std::size_t i = 0; i < remote->size(); ++i) {
            const auto& entry = (*remote)[i];
            const std::string member = "member remote[" + std::to_string(i) + "]";
            ContentLabels::RemotePack pack;
            // Each member's presence and type is checked before its value is taken, since get
            // throws on a mismatched type. A byte count of 1.5 fails here, as it is not an
            // integer.
            const bool shaped = entry.is_object() && entry.contains("file") && entry["file"].is_string() &&
                                entry.contains("label") && entry["label"].is_string() && entry.contains("bytes") &&
                                entry["bytes"].is_number_integer() && entry.contains("sha256") &&
                                entry["sha256"].is_string();
            if (shaped) {
                pack.file = entry["file"].get<std::string>();
                pack.label = entry["label"].get<std::string>();
                pack.bytes = entry["bytes"].get<std::int64_t>();
                pack.sha256 = entry["sha256"].get<std::string>();
            }
            if (!shaped || !IsPackFileName(pack.file) || pack.bytes <= 0 || !IsSha256(pack.sha256)) {
                Debug::LogError(source + ": " + member +
                                " must give a pack file name, its label, a byte count and a lower-case SHA-256");
                continue;
            }
            if (state.builtIn.count(pack.label) > 0) {
                Debug::LogError(source + ": " + member + ".label " + pack.label + " is also a built-in label");
                continue;
            }
            // Names are noted after the other checks, so a rejected entry does not block a later
            // valid one with the same file name.
            if (!files.insert(pack.file).second) {
                Debug::LogError(source + ": " + member + ".file " + pack.file + " is listed twice");
                continue;
            }
            state.remote.push_back(std::move(pack));
        }
    }
}

LabelState& Labels() {
    LabelState& state = State();
    if (!state.read) {
        // Set before reading, so a missing or malformed catalogue is not read again on each
        // lookup; the state stays empty until a reset.
        state.read = true;
        Application::AddResetHook(ResetStage::Content, &ContentLabels::ResetForTests);
        ReadLabels(state);
    }
    return state;
}

}  // namespace

// The pointer aims into the shared state and ends with the next reset.
const ContentLabels::BuiltIn* ContentLabels::FindBuiltIn(std::string_view label) {
    LabelState& state = Labels();
    const auto it = state.builtIn.find(label);
    return it == state.builtIn.end() ? nullptr : &it->second;
}

// The pointers aim into the pack vector: AddRemotePack may move its elements and a reset drops
// them, so don't keep them across either.
std::vector<const ContentLabels::RemotePack*> ContentLabels::RemotePacks(std::string_view label) {
    std::vector<const RemotePack*> packs;
    for (const RemotePack& pack : Labels().remote)
        if (pack.label == label) packs.push_back(&pack);
    return packs;
}

bool ContentLabels::IsKnown(std::string_view label) { return FindBuiltIn(label) || !RemotePacks(label).empty(); }

bool ContentLabels::BuiltInAssetPaths(std::string_view label, std::string_view type, std::vector<std::string>& paths,
                                      std::string& error) {
    // Cleared first and filled last, so a false return leaves the list empty.
    paths.clear();
    const BuiltIn* entry = FindBuiltIn(label);
    // A type mismatch gives the same message as an unknown label.
    if (!entry || entry->type != type) {
        error = "Unknown content label: " + std::string(label);
        return false;
    }
    std::error_code ec;
    const std::filesystem::path folder = AssetPaths::Resolve(entry->folder);
    std::vector<std::string> names;
    // Looks at the folder itself, not its subfolders. A read error also ends the loop, and `ec`
    // then tells it apart from a normal end.
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file() && it->path().extension() == ".json") names.push_back(it->path().filename().string());
    if (ec) {
        error = "Content label " + std::string(label) + ": cannot read " + entry->folder;
        return false;
    }
    // Directory order is unspecified, so sorting makes the result repeatable. It compares
    // characters, not numbers: \"item10.json\" comes before \"item2.json\".
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) paths.push_back(entry->folder + "/" + name);
    return true;
}

bool ContentLabels::AddRemotePack(RemotePack pack) {
    // Reads the catalogue first if need be, so the checks below see its labels and packs and the
    // new pack lands after them.
    LabelState& state = Labels();
    if (!IsPackFileName(pack.file) || pack.bytes <= 0 || !IsSha256(pack.sha256) || state.builtIn.count(pack.label) > 0)
        return false;
    for (const RemotePack& p : state.remote)
        if (p.file == pack.file) return false;
    state.remote.push_back(std::move(pack));
    return true;
}

// Also clears the read flag, which makes the next lookup load the catalogue again; added packs are
// gone.
void ContentLabels::ResetForTests() { State() = LabelState{}; }

}  // namespace Engine
