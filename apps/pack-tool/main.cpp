// tulvermink-pack: writes the downloadable map packs and their catalogue entries.
//
// Reads packs/sections/<Map>/{obstacles,environment}/*.json, writes one pack per part to
// packs/out/<Map>_<Part>.pack.json and replaces the catalogue's "remote" member
// (assets/content/Catalogue.json) with each pack's file, label, byte count and SHA-256.
// The output is deterministic (members in source order, assets in byte order of their key, fixed
// formatting), so unchanged sources keep their hash.
//
// Usage: tulvermink-pack [--check] [--root <source tree>]
//   --check  writes nothing; exits 1 when an output is stale.
//   --root   the source tree to work on (the one the tool was built from by default).
// Exit status: 0 on success, 1 for stale outputs under --check, 2 on a usage or input error.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content/Sha256.h"

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;  // keeps members in source order

namespace {

struct Part {
    const char* folder;
    const char* name;
    const char* type;
};

constexpr Part kParts[] = {{"obstacles", "Obstacles", "ObstacleSectionData"},
                           {"environment", "Environment", "EnvironmentSectionData"}};

struct Output {
    fs::path path;
    std::string text;
};

std::optional<std::string> ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) throw std::runtime_error("cannot read " + path.string());
    return text;
}

Json Load(const fs::path& path) {
    std::optional<std::string> text = ReadBytes(path);
    if (!text) throw std::runtime_error("cannot open " + path.string());
    try {
        return Json::parse(*text);
    } catch (const Json::exception& e) {
        throw std::runtime_error(path.string() + ": " + e.what());
    }
}

// Entry names of a folder in byte order, so the result never depends on the file system's order.
std::vector<std::string> SortedNames(const fs::path& folder) {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

bool EndsWith(const std::string& s, const std::string& suffix) {
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

std::vector<Output> Build(const fs::path& root) {
    const fs::path sources = root / "packs" / "sections";
    const fs::path out = root / "packs" / "out";
    const fs::path cataloguePath = root / "assets" / "content" / "Catalogue.json";
    std::vector<Output> outputs;
    Json remote = Json::array();
    for (const std::string& mapName : SortedNames(sources)) {
        for (const Part& part : kParts) {
            const fs::path src = sources / mapName / part.folder;
            const std::string label = mapName + "_" + part.name;
            Json assets = Json::array();
            for (const std::string& name : SortedNames(src)) {
                if (!EndsWith(name, ".json")) continue;
                Json asset = Json::object();
                asset["key"] = name.substr(0, name.size() - 5);
                asset["type"] = part.type;
                asset["data"] = Load(src / name);
                assets.push_back(std::move(asset));
            }
            Json pack = Json::object();
            pack["format"] = 1;
            pack["label"] = label;
            pack["assets"] = std::move(assets);
            std::string text = pack.dump() + "\n";
            const std::string file = label + ".pack.json";
            Json entry = Json::object();
            entry["file"] = file;
            entry["label"] = label;
            entry["bytes"] = text.size();
            entry["sha256"] = Engine::Sha256::Hex(text);
            remote.push_back(std::move(entry));
            outputs.push_back({out / file, std::move(text)});
        }
    }
    Json catalogue = Load(cataloguePath);
    catalogue["remote"] = std::move(remote);  // in place when present, so the other members keep their order
    outputs.push_back({cataloguePath, catalogue.dump(2) + "\n"});
    return outputs;
}

// Through a temporary file and a rename, so an interrupted run never leaves half an output.
void Write(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    fs::path temp = path;
    temp += ".tmp";
    {
        std::ofstream f(temp, std::ios::binary | std::ios::trunc);
        f.write(text.data(), static_cast<std::streamsize>(text.size()));
        f.close();
        if (!f) throw std::runtime_error("cannot write " + temp.string());
    }
    fs::rename(temp, path);
}

int Usage() {
    std::cerr << "usage: tulvermink-pack [--check] [--root <source tree>]\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    bool check = false;
    fs::path root = TULVERMINK_SOURCE_DIR;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--check") {
            check = true;
        } else if (arg == "--root" && i + 1 < argc) {
            root = argv[++i];
        } else {
            return Usage();
        }
    }
    try {
        const std::vector<Output> outputs = Build(root);
        std::vector<std::string> stale;
        for (const Output& output : outputs) {
            if (ReadBytes(output.path) == output.text) continue;
            stale.push_back(output.path.lexically_relative(root).generic_string());
            if (!check) Write(output.path, output.text);
        }
        for (const std::string& s : stale) std::cout << (check ? "stale: " : "wrote: ") << s << "\n";
        return check && !stale.empty() ? 1 : 0;
    } catch (const std::exception& e) {
        std::cerr << "tulvermink-pack: " << e.what() << "\n";
        return 2;
    }
}
