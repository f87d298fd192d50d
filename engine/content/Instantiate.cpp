#include "engine/content/Instantiate.h"

#include <utility>
#include <vector>

#include "engine/content/ComponentFactory.h"
#include "engine/core/Transform.h"

namespace Engine {

namespace {

using Made = std::vector<std::pair<const TemplateComponent*, Component*>>;

void Build(const TemplateNode& node, GameObject& object, Scene* scene, Made& made) {
    object.SetLayer(node.layer);
    Transform& t = *object.transform();
    t.SetLocalPosition(node.position);
    t.SetLocalEulerAngles(node.rotation);
    t.SetLocalScale(node.scale);
    for (const TemplateComponent& c : node.components) {
        Component* added = c.type->addTo(object);
        if (!c.enabled) added->SetEnabled(false);
        made.emplace_back(&c, added);
    }
    for (const TemplateNode& childNode : node.children) {
        GameObject* child = GameObject::Create(childNode.name, scene ? scene : object.scene());
        child->transform()->SetParent(&t, false);
        Build(childNode, *child, scene, made);
    }
}

// The copy is built under `parent` (when given) before it is switched on, so its Awake and OnEnable
// already see their place, and a copy under an inactive parent stays asleep.
GameObject* MakeCopy(const Template& tmpl, Scene* scene, Transform* parent) {
    const TemplateNode& rootNode = tmpl.Root();
    GameObject* root = GameObject::Create(rootNode.name, scene);
    // Components join an inactive copy, so none wakes before every value and reference is in.
    root->SetActive(false);
    Made made;
    made.reserve(8);
    Build(rootNode, *root, scene, made);
    for (const auto& [recipe, component] : made)
        if (!recipe->type->copy(*recipe->prototype, *component, *root->transform()))
            Debug::LogError(tmpl.Path() + ": " + recipe->location + ": a reference found nothing in the copy");
    if (parent) root->transform()->SetParent(parent, false);
    root->SetActive(true);
    return root;
}

}  // namespace

GameObject* Instantiate(const Template& tmpl, Scene* scene) { return MakeCopy(tmpl, scene, nullptr); }

GameObject* Instantiate(const Template& tmpl, Transform* parent) {
    return MakeCopy(tmpl, parent ? parent->gameObject()->scene() : nullptr, parent);
}

}  // namespace Engine
