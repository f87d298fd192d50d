#pragma once
#include <exception>

namespace Engine {

// Where the engine's callback guard sends what it caught, beside its error line: a crash reporter
// can listen. No listener by default; reset between tests.
class CaughtExceptions {
public:
    using Listener = void (*)(std::exception_ptr caught);
    static void SetListener(Listener listener);
    static void Report(std::exception_ptr caught) noexcept;
};

}  // namespace Engine
