/*
 * Logs a component's load error with its place, and marks the load failed.
 */
#include "engine/content/TemplateLoadContext.h"

#include "engine/core/Log.h"

namespace Engine {

void TemplateLoadContext::Error(std::string_view what) {
    Debug::LogError(_sourcePath + ": " + _location + ": " + std::string(what));
    _failed = true;
}

}  // namespace Engine
