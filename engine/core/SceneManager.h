#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace Engine {

class GameObject;
class Scene;

// Progress of an asynchronous scene load. Loading itself is instant here; the progress holds at
// 0.9 until activation is allowed, and the switch happens at the end of a frame.
class AsyncOperation {
public:
    float progress() const { return _progress; }
    bool isDone() const { return _done; }
    bool allowSceneActivation = true;
    // Test hook: hold the reported progress at this value (below 0.9 the load never activates).
    void SetProgressForTest(float p) { _heldProgress = p; }

private:
    friend class SceneManager;
    int _buildIndex = -1;
    float _progress = 0.0f;
    float _heldProgress = -1.0f;
    bool _done = false;
};

// Scenes by build index, each built by its builder function, plus the persistent scene whose
// objects survive every switch. Only one ordinary scene is loaded at a time.
class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    static void RegisterScene(int buildIndex, std::string name, Builder builder);
    static void ClearRegisteredScenes();
    static bool IsRegistered(int buildIndex);

    static Scene* GetActiveScene();
    static Scene* PersistentScene();

    // Switches at the end of the current frame: the active scene's objects are destroyed, then the
    // new scene is built.
    static void LoadScene(int buildIndex);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);

    // Moves a root object (with its children) to the persistent scene.
    static void DontDestroyOnLoad(GameObject* go);

    // Raised after a scene has been built.
    static Event<Scene&>& SceneLoaded();

    // Engine-internal: called by Application at the end of the frame.
    static void ProcessPendingLoads();
    static void ResetForTests();

private:
    static void SwitchTo(int buildIndex);
};

}  // namespace Engine
