#include "engine/content/TemplateNode.h"

namespace Engine {

namespace {
// A non-empty path below `node`; an empty segment ("a//b", "a/") names nothing, as in Transform::Find.
const TemplateNode* FindBelow(const TemplateNode& node, std::string_view path) {
    const auto slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    if (head.empty()) return nullptr;
    for (const TemplateNode& c : node.children) {
        if (c.name != head) continue;
        if (slash == std::string_view::npos) return &c;
        if (const TemplateNode* deeper = FindBelow(c, path.substr(slash + 1))) return deeper;
    }
    return nullptr;
}
}  // namespace

const TemplateNode* TemplateNode::FindChild(std::string_view childName) const {
    for (const TemplateNode& c : children)
        if (c.name == childName) return &c;
    return nullptr;
}

const TemplateNode* TemplateNode::Find(std::string_view path) const {
    return path.empty() ? this : FindBelow(*this, path);
}

}  // namespace Engine
