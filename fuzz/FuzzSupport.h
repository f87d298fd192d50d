#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/core/Application.h"
#include "engine/core/Log.h"

namespace TulverminkRemaster::Fuzz {

inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// Readers log every fault they find; the console would only slow the fuzzer down.
inline void Quiet() {
    static const bool once = [] {
        Engine::Debug::SetConsoleEnabled(false);
        return true;
    }();
    (void)once;
}

// A property of the reader that failed: a crash the fuzzer keeps the input for.
inline void Require(bool holds) {
    if (!holds) std::abort();
}

}  // namespace TulverminkRemaster::Fuzz
