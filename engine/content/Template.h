#pragma once
#include <cstdint>
#include <string>

#include "engine/content/TemplateNode.h"

namespace Engine {

// An element template: the parsed recipe of one file under assets/. Loading a path again gives
// the same object (see TemplateRegistry), so its address and its Id both identify the template;
// pools key by it. Copies are made with Instantiate.
class Template {
public:
    Template(std::string path, std::uint32_t id, TemplateNode root)
        : _path(std::move(path)), _id(id), _root(std::move(root)) {}
    Template(const Template&) = delete;
    Template& operator=(const Template&) = delete;

    // The file, relative to the assets folder.
    const std::string& Path() const { return _path; }
    std::uint32_t Id() const { return _id; }
    const std::string& Name() const { return _root.name; }
    const TemplateNode& Root() const { return _root; }

    // The first T of the root object, as authored: a description to read values from (a pool reads
    // its sizes here), never a live component.
    template <class T>
    const T* Prototype() const {
        for (const TemplateComponent& c : _root.components)
            if (const T* t = dynamic_cast<const T*>(c.prototype.get())) return t;
        return nullptr;
    }

private:
    std::string _path;
    std::uint32_t _id;
    TemplateNode _root;
};

}  // namespace Engine
