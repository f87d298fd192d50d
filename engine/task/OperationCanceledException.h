#pragma once
#include <exception>

namespace Engine {

// The failure a task's awaiter sees when the awaited work was cancelled: by a token, or because
// the object that owned the work was destroyed. It is never reported as an unobserved failure.
class OperationCanceledException : public std::exception {
public:
    const char* what() const noexcept override { return "The operation was canceled"; }
};

}  // namespace Engine
