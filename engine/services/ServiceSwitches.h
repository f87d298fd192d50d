#pragma once
#include <cstdint>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/core/Time.h"

namespace Engine {

// The test switch of a stand-in service: armed, the next call throws once.
class NextCallFailure {
public:
    void Arm() { _armed = true; }
    void Reset() { _armed = false; }
    void Check(const char* what) {
        if (!_armed) return;
        _armed = false;
        throw std::runtime_error(what);
    }

private:
    bool _armed = false;
};

// Takes out of `pending` the entries asked for before this frame (their `askedInFrame`), in order,
// so an answer never comes inside the call that asked.
template <class T>
std::vector<T> TakeDue(std::vector<T>& pending) {
    std::vector<T> due;
    const std::int64_t frame = Time::frameCount();
    for (auto it = pending.begin(); it != pending.end();) {
        if (it->askedInFrame < frame) {
            due.push_back(std::move(*it));
            it = pending.erase(it);
        } else {
            ++it;
        }
    }
    return due;
}

}  // namespace Engine
