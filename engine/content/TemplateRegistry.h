#pragma once
#include <cstddef>
#include <string_view>

#include "engine/content/Template.h"

namespace Engine {

// Every loaded element template, keyed by its path under the assets folder. A path is loaded once
// and then always answers the same Template, which is what lets pools and sections that name the
// same file share one pool. Templates live until Application::ResetForTests.
class TemplateRegistry {
public:
    // The template in assets/<path>, loaded on first use. Null, with the error logged naming the
    // file, for a path outside the assets folder, a missing file or a bad template; a failed path is
    // tried again at its next use.
    static const Template* Load(std::string_view path);
    // A template given as text (tests, generated content), kept under `path` as if read from that
    // file. A path already loaded answers the loaded template and the text is not read.
    static const Template* LoadText(std::string_view path, std::string_view text);
    // A template already loaded, without loading.
    static const Template* Find(std::string_view path);
    static std::size_t Count();

    static void ResetForTests();
};

}  // namespace Engine
