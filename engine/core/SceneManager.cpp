/*
 * Keeps a table of scene builders, the active scene and the persistent scene, and replaces the
 * active one on request. A load request only checks the table and fills a pending slot;
 * ProcessPendingLoads picks it up later and runs the switch. A switch destroys the old objects,
 * installs an empty scene, runs its builder and then raises SceneLoaded. It leaves the persistent
 * scene alone, so objects moved there survive.
 */
#include "engine/core/SceneManager.h"

#include <map>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace Engine {

namespace {
struct Entry {
    std::string name;
    SceneManager::Builder builder;
};
std::map<int, Entry>& Registry() {
    static std::map<int, Entry> r;
    return r;
}
// The scenes are never freed at process exit: their objects' OnDestroy handlers could otherwise
// run after the statics they use are gone.
std::unique_ptr<Scene>& Active() {
    static auto* s = new std::unique_ptr<Scene>(std::make_unique<Scene>("Untitled", -1));
    return *s;
}
std::unique_ptr<Scene>& Persistent() {
    static auto* s = new std::unique_ptr<Scene>(std::make_unique<Scene>("DontDestroyOnLoad", -1));
    return *s;
}
// One slot for each kind of load, so a later request replaces an earlier one still waiting. A
// negative index means nothing is pending.
int g_pendingSync = -1;
std::shared_ptr<AsyncOperation> g_pendingAsync;

}  // namespace

void SceneManager::SwitchTo(int buildIndex) {
    auto it = Registry().find(buildIndex);
    if (it == Registry().end()) {
        Debug::LogError("Scene with build index " + std::to_string(buildIndex) + " is not registered");
        return;
    }
    // Done before the assignment below, so that OnDestroy handlers still see the dying scene as
    // the active one. The assignment would install the new scene before destroying the old.
    Active()->DestroyAll();
    Active() = std::make_unique<Scene>(it->second.name, buildIndex);
    Scene& scene = *Active();
    // A copy, so the running builder stays intact if it registers or clears scenes itself.
    Builder builder = it->second.builder;
    InvokeGuarded([&] { builder(scene); });
    InvokeGuarded([&] { SceneManager::SceneLoaded().Invoke(scene); });
}

void SceneManager::RegisterScene(int buildIndex, std::string name, Builder builder) {
    Registry()[buildIndex] = Entry{std::move(name), std::move(builder)};
}
void SceneManager::ClearRegisteredScenes() { Registry().clear(); }
bool SceneManager::IsRegistered(int buildIndex) { return Registry().count(buildIndex) != 0; }

Scene* SceneManager::GetActiveScene() { return Active().get(); }
Scene* SceneManager::PersistentScene() { return Persistent().get(); }

void SceneManager::LoadScene(int buildIndex) {
    if (!IsRegistered(buildIndex)) {
        Debug::LogError("Scene with build index " + std::to_string(buildIndex) + " is not registered");
        return;
    }
    g_pendingSync = buildIndex;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    auto op = std::make_shared<AsyncOperation>();
    op->_buildIndex = buildIndex;
    if (!IsRegistered(buildIndex)) {
        Debug::LogError("Scene with build index " + std::to_string(buildIndex) + " is not registered");
        // This operation never becomes pending: it stays at progress 0 and not done.
        return op;
    }
    g_pendingAsync = op;
    return op;
}

void SceneManager::DontDestroyOnLoad(GameObject* go) {
    if (!go) return;
    if (go->transform()->parent()) {
        Debug::LogWarning("DontDestroyOnLoad only works for root objects");
        return;
    }
    Scene::MoveTree(go, Persistent().get());
}

Event<Scene&>& SceneManager::SceneLoaded() {
    static auto* e = new Event<Scene&>();
    return *e;
}

void SceneManager::ProcessPendingLoads() {
    if (g_pendingSync >= 0) {
        int index = g_pendingSync;
        // Cleared before the switch, so a LoadScene call made by the builder or a handler waits
        // for the next round.
        g_pendingSync = -1;
        SwitchTo(index);
    }
    if (auto op = g_pendingAsync) {
        // Without a held value (-1) progress becomes 0.9 and the load can activate in this same
        // call; held at 0.5 it stays pending.
        op->_progress = op->_heldProgress >= 0.0f ? op->_heldProgress : 0.9f;
        if (op->_progress >= 0.9f && op->allowSceneActivation) {
            g_pendingAsync.reset();
            SwitchTo(op->_buildIndex);
            op->_progress = 1.0f;
            op->_done = true;
        }
    }
}

void SceneManager::ResetForTests() {
    g_pendingSync = -1;
    g_pendingAsync.reset();
    Active()->DestroyAll();
    Persistent()->DestroyAll();
    Active() = std::make_unique<Scene>("Untitled", -1);
    Persistent() = std::make_unique<Scene>("DontDestroyOnLoad", -1);
    ClearRegisteredScenes();
    SceneLoaded().Clear();
}

}  // namespace Engine
