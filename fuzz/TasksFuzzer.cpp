// The stored mission list, read from one untrusted text with the shipped mission asset. A list
// that reads is written and read back: the second reading writes the same text.
#include <string>

#include "FuzzSupport.h"
#include "Services/Tasks/TaskManager.h"
#include "engine/data/SettingsLoader.h"

using namespace TulverminkRemaster;
using Services::Tasks::TaskManager;
using Services::Tasks::UnreadableTasksError;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fuzz::Quiet();
    // Loaded, not initialised: reading a text needs only the authored kinds.
    static const TaskManager* manager = Engine::SettingsLoader::LoadFile<TaskManager>(TaskManager::AssetPath()).asset;
    if (!manager) std::abort();
    try {
        const auto tasks = manager->ReadTasks(Fuzz::Text(data, size));
        std::string written;
        TaskManager::WriteTasks(tasks, written);
        const auto again = manager->ReadTasks(written);
        std::string rewritten;
        TaskManager::WriteTasks(again, rewritten);
        Fuzz::Require(again.size() == tasks.size() && rewritten == written);
    } catch (const UnreadableTasksError&) {
    }
    return 0;
}
