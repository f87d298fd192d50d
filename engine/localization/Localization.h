#pragma once
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/Event.h"
#include "engine/task/Task.h"

namespace Engine {

// Raised when the locale list cannot be read, and by a selection out of range.
class LocalizationError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One argument of a localized string: ints are written in decimal, strings as given.
using LocalizedArgument = std::variant<std::int64_t, std::string>;

// The string tables of every locale and the selected locale. The list of locales
// (assets/localization/Locales.json) gives their order and the fallback locale; each table of a
// locale is one flat JSON object of key -> UTF-8 string (assets/localization/<table>.<code>.json).
// Codes compare byte for byte: nothing here changes case, since Turkish dotted and dotless i break
// case folding.
class Localization {
public:
    Localization() = delete;

    static constexpr std::string_view LocalesFile = "localization/Locales.json";

    // Loads the list and every table, then completes in the next frame's task phase. Fails only
    // when the list cannot be read or is empty; an unreadable table counts as empty, with an error.
    // Once it has succeeded, a call returns a task that is already complete.
    static Task<void> InitializeAsync();
    static bool IsInitialized();
    // The same load without waiting for a frame, for programs and fixtures that set the game up
    // before their first frame. False (with an error line) when the list cannot be read.
    static bool InitializeNow();

    // Locale codes in list order.
    static const std::vector<std::string>& AvailableLocales();
    // Throws LocalizationError when `index` is not a position of the list (or before initialising).
    static void SelectLocaleAt(int index);
    // The selected code; none before initialisation.
    static std::optional<std::string> SelectedLocale();
    // Raised with the new code when the selection changes (not when it stays), and with the first
    // locale when the start completes.
    static inline Event<const std::string&> SelectedLocaleChanged;

    // The entry of the selected locale's table, else the fallback locale's, else the key itself,
    // with one warning per missing (table, key, locale). `{n}` is replaced by argument n in one pass
    // (the result is never scanned again); `{{` and `}}` are literal braces. Nothing is cached.
    static std::string GetString(std::string_view table, std::string_view key,
                                 std::span<const LocalizedArgument> args = {});
    static std::string GetString(std::string_view table, std::string_view key,
                                 std::initializer_list<LocalizedArgument> args) {
        return GetString(table, key, std::span<const LocalizedArgument>(args.begin(), args.size()));
    }
    // The same lookup written into `out` (cleared first), so that a label refreshed again and again
    // reuses its own buffer instead of making a new string each time.
    static void GetStringInto(std::string& out, std::string_view table, std::string_view key,
                              std::span<const LocalizedArgument> args = {});
    // The one-pass argument substitution on its own.
    static std::string Format(std::string_view text, std::span<const LocalizedArgument> args);
    static void FormatInto(std::string& out, std::string_view text, std::span<const LocalizedArgument> args);

    // The language the device reports, which the start picks when it is in the list; the desktop
    // reports none, so the first locale is chosen. Tests inject one.
    static void SetDeviceLanguage(std::optional<std::string> code);
    // Test hooks: more frames before the start completes, or a start that fails (InitializeNow too).
    static void SetInitializeExtraFrames(int frames);
    static void SetInitializeFails(bool fails);
    static void ResetForTests();
};

}  // namespace Engine
