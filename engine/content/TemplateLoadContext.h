#pragma once
#include <string>
#include <string_view>

#include "engine/content/TemplateNode.h"

namespace Engine {

// What a component's OnTemplateLoad sees: the whole recipe, the object it sits on and a way to fail
// the load. It runs once per template, on the prototype, after every member has been read, so
// checks and defaults that depend on the hierarchy ("the child named Visuals") happen once.
class TemplateLoadContext {
public:
    TemplateLoadContext(const std::string& sourcePath, const TemplateNode& root, const TemplateNode& node,
                        std::string nodePath, std::string location)
        : _sourcePath(sourcePath), _root(root), _node(node), _nodePath(std::move(nodePath)),
          _location(std::move(location)) {}

    // The template's file, relative to the assets folder.
    const std::string& SourcePath() const { return _sourcePath; }
    const TemplateNode& Root() const { return _root; }
    // The object the component sits on, and its path from the root ("" for the root).
    const TemplateNode& Node() const { return _node; }
    const std::string& NodePath() const { return _nodePath; }
    // The path of the node's direct child `name`, whether or not it exists.
    std::string ChildPath(std::string_view name) const {
        return _nodePath.empty() ? std::string(name) : _nodePath + "/" + std::string(name);
    }
    const TemplateNode* Find(std::string_view path) const { return _root.Find(path); }

    // Logs "<file>: <component>: <what>" at error level and fails the load.
    void Error(std::string_view what);
    bool HasErrors() const { return _failed; }

private:
    const std::string& _sourcePath;
    const TemplateNode& _root;
    const TemplateNode& _node;
    std::string _nodePath;
    std::string _location;
    bool _failed = false;
};

}  // namespace Engine
