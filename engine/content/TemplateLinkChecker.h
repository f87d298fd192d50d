#pragma once
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/content/PathRef.h"
#include "engine/content/TemplateNode.h"

namespace Engine {

// Visits a prototype's members after its template loaded and checks that every PathRef names an
// object of the recipe holding what the reference wants, so each copy resolves it. Other members
// are skipped.
class TemplateLinkChecker {
public:
    TemplateLinkChecker(const TemplateNode& root, std::string source) : _root(root), _source(std::move(source)) {}

    template <class F>
    void operator()(std::string_view name, F& value) {
        if constexpr (IsPathRef<F>::value) {
            if (!value.HasPath()) return;
            const TemplateNode* node = _root.Find(value.Path());
            if (!node) return Fail(name, value.Path(), "names no object");
            using Target = typename IsPathRef<F>::Target;
            if constexpr (!std::is_same_v<Target, Transform> && !std::is_same_v<Target, GameObject>) {
                for (const TemplateComponent& c : node->components)
                    if (dynamic_cast<const Target*>(c.prototype.get())) return;
                Fail(name, value.Path(), "names an object without the referenced component");
            }
        }
    }

    bool HasErrors() const { return _failed; }

private:
    void Fail(std::string_view member, const std::string& path, std::string_view what);

    const TemplateNode& _root;
    std::string _source;
    bool _failed = false;
};

}  // namespace Engine
