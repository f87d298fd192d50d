#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// Content by label over the catalogue (assets/content/Catalogue.json): "labels" names the
// built-in labels (a type name and a folder under assets/), "remote" the downloadable packs (file,
// label, byte count and SHA-256). engine/ knows no game type: the game reads the assets a label
// lists with its own parser for the type.
//
// The catalogue is read once after each reset. A duplicate label, or a label both built in and
// remote, is an error naming the member; the rest stays usable.
class ContentLabels {
public:
    struct BuiltIn {
        std::string type;
        std::string folder;
    };
    struct RemotePack {
        std::string file;
        std::string label;
        std::int64_t bytes = 0;
        std::string sha256;
    };

    // Null when the label is not built in.
    static const BuiltIn* FindBuiltIn(std::string_view label);
    // The label's packs in catalogue order; empty when it has none.
    static std::vector<const RemotePack*> RemotePacks(std::string_view label);
    static bool IsKnown(std::string_view label);

    // The asset paths (under assets/) of a built-in label of type `type`: the folder's .json
    // files in byte order of their names. False with `error` set ("Unknown content label: X")
    // for a label that is not built in, of another type or whose folder cannot be read.
    static bool BuiltInAssetPaths(std::string_view label, std::string_view type, std::vector<std::string>& paths,
                                  std::string& error);

    // Adds a remote pack after the catalogue's (tests and tools), with the catalogue's checks.
    static bool AddRemotePack(RemotePack pack);

    static void ResetForTests();
};

}  // namespace Engine
