// The preference store's file as it may be found on disk. Whatever it holds, the store loads; and
// what the store writes back loads again into the same readable values, with every entry it could
// not read carried along as it stood.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "FuzzSupport.h"
#include "engine/storage/PreferenceStore.h"

namespace fs = std::filesystem;

namespace {

const fs::path& Folder() {
    static const fs::path folder = [] {
        const fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        fs::path f = base / ("tulvermink-fuzz-prefs-" + std::to_string(::getpid()));
        fs::create_directories(f);
        std::atexit([] {
            std::error_code ignored;
            fs::remove_all(Folder(), ignored);
        });
        return f;
    }();
    return folder;
}

std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using TulverminkRemaster::Fuzz::Require;
    TulverminkRemaster::Fuzz::Quiet();
    const fs::path& folder = Folder();
    for (const auto& entry : fs::directory_iterator(folder)) fs::remove_all(entry.path());
    {
        std::ofstream out(folder / "prefs.json", std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    std::string written;
    {
        Engine::PreferenceStore store(folder, {"LocalPlayer"});
        // A write carries every entry, read or not, to the file.
        store.SetInt("fuzz.marker", 1);
        Require(store.Flush());
        written = Read(folder / "prefs.json");
    }
    {
        Engine::PreferenceStore again(folder, {"LocalPlayer"});
        again.SetInt("fuzz.marker", 1);
        Require(again.Flush());
        Require(Read(folder / "prefs.json") == written);
    }
    Engine::Application::ResetForTests();
    return 0;
}
