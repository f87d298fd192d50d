#pragma once
#include <stdexcept>
#include <string>

namespace TulverminkRemaster::Services {

// Raised for a template that has no pool: every template of the map gets its pool before the run
// starts, so this is a broken map or a programming error. Callers log it.
class MissingPoolError : public std::out_of_range {
public:
    explicit MissingPoolError(const std::string& templatePath)
        : std::out_of_range("There is no pool for the template " + templatePath) {}
};

}  // namespace TulverminkRemaster::Services
