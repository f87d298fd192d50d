#pragma once

namespace TulverminkRemaster::UI {

// The popup's record; it carries nothing, each opening simply starts from empty fields.
struct SignInPanelData {};

}  // namespace TulverminkRemaster::UI
