/*
 * Keeps a list of live features that constructors and destructors maintain, and looks features up
 * by name in it. The list holds plain pointers and owns nothing.
 */
#include "engine/render/RenderFeature.h"

#include <algorithm>

namespace Engine {

namespace {
std::vector<RenderFeature*>& Features() {
    static std::vector<RenderFeature*> features;
    return features;
}
}  // namespace

const std::vector<RenderFeature*>& RenderFeature::All() { return Features(); }

RenderFeature::RenderFeature() { Features().push_back(this); }

RenderFeature::~RenderFeature() {
    auto& all = Features();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

// A feature marked for destruction is skipped although still listed, so a replacement of the same
// name is found at once.
RenderFeature* RenderFeature::Find(std::string_view name) {
    for (RenderFeature* f : Features())
        if (f->_name == name && !f->IsMarkedForDestroy()) return f;
    return nullptr;
}

bool RenderFeature::IsOn(std::string_view name) {
    const RenderFeature* f = Find(name);
    return f && f->_active;
}

}  // namespace Engine
