#pragma once
#include <string_view>

namespace Engine {

// The addresses requests may go to: `https://host[:port]/path`, plain `http://` only to
// 127.0.0.1 (the local test backend), and with `allowFile` an absolute `file:///path`. None may
// carry a user name, password, query or fragment. Parsed with curl's URL parser, so what is
// checked is what curl would connect to.
bool IsAllowedAddress(std::string_view url, bool allowFile = false);

}  // namespace Engine
