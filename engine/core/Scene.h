#pragma once
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class GameObject;

// A loaded scene: owns its game objects (roots and children alike) in creation order.
class Scene {
public:
    Scene(std::string name, int buildIndex);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return _name; }
    int buildIndex() const { return _buildIndex; }
    bool isLoaded() const { return _loaded; }

    std::vector<GameObject*> GetRootGameObjects() const;
    std::size_t ObjectCount() const { return _objects.size(); }
    int RootIndexOf(const GameObject* go) const;

    // Moves `root` and its whole subtree into `to` (used by reparenting and DontDestroyOnLoad).
    static void MoveTree(GameObject* root, Scene* to);

private:
    friend class GameObject;
    friend class SceneManager;
    friend class ObjectLifetime;

    void Adopt(std::unique_ptr<GameObject> go);
    std::unique_ptr<GameObject> Release(GameObject* go);
    // Destroys every object now (unload).
    void DestroyAll();
    // Frees every object of this scene that a teardown has marked for freeing.
    void FreeMarkedObjects();

    std::string _name;
    int _buildIndex;
    bool _loaded = true;
    std::vector<std::unique_ptr<GameObject>> _objects;
};

}  // namespace Engine
