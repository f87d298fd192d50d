/*
 * Tests a reply text for a top-level member, parsing without exceptions so that malformed text
 * simply answers false.
 */
#include "Services/RequestMaker.h"

#include <nlohmann/json.hpp>

namespace TulverminkRemaster::Services {

bool RequestMaker::ReplyHasMember(const std::string& text, const char* member) {
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    return json.is_object() && json.contains(member);
}

}  // namespace TulverminkRemaster::Services
