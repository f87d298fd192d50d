#pragma once
#include <string>

namespace TulverminkRemaster::General {

// Something that carries the authored identifier of the template it came from.
class ITemplateID {
public:
    virtual ~ITemplateID() = default;
    virtual const std::string& TemplateID() const = 0;
};

}  // namespace TulverminkRemaster::General
