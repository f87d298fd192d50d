/*
 * Logs one broken path reference by component, member and path, and marks the whole check as
 * failed.
 */
#include "engine/content/TemplateLinkChecker.h"

#include "engine/core/Log.h"

namespace Engine {

void TemplateLinkChecker::Fail(std::string_view member, const std::string& path, std::string_view what) {
    Debug::LogError(_source + ": member " + std::string(member) + " " + std::string(what) + " at path \"" + path + "\"");
    _failed = true;
}

}  // namespace Engine
