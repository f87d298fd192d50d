#pragma once
#include <cstddef>
#include <cstdint>

namespace Engine {

// Keys the game reads. The window maps its own key codes onto these.
enum class KeyCode : std::uint8_t {
    None,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    Space,
    Return,
    Escape,
    Backspace,
    Tab,
    LeftArrow,
    RightArrow,
    UpArrow,
    DownArrow,
    Count
};

inline constexpr std::size_t KeyCodeCount = static_cast<std::size_t>(KeyCode::Count);

// None and Count are not keys: nothing can press them.
inline constexpr bool IsValidKey(KeyCode key) {
    return key != KeyCode::None && static_cast<std::size_t>(key) < KeyCodeCount;
}

}  // namespace Engine
