/*
 * Loads the locale list and one text table per locale, picks a starting locale and answers texts
 * by table and key with their arguments filled in. InitializeAsync or InitializeNow fills the one
 * shared State through Load; until a start has finished, GetString answers the bare key. After
 * that a lookup tries the selected locale, then the fallback, then settles for the key. Locale
 * positions index both the code list and each table's vector, so the two must keep the same order.
 */
#include "engine/localization/Localization.h"

#include <charconv>
#include <map>
#include <set>
#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/io/AssetPaths.h"
#include "engine/io/AssetText.h"
#include "engine/io/TextFile.h"
#include "engine/task/Waits.h"

namespace Engine {

namespace {

using Json = nlohmann::json;
using Table = std::map<std::string, std::string, std::less<>>;

// The only table the game's texts live in; the list file names no others.
constexpr std::string_view TableNames[] = {"Texts"};

// Running is needed because InitializeAsync spans frames: a second caller may arrive meanwhile and
// must neither load again nor report success.
enum class StartState { NotStarted, Running, Done };

struct State {
    std::vector<std::string> codes;
    std::string fallback;
    // tables[table name][locale position]
    std::map<std::string, std::vector<Table>, std::less<>> tables;
    // A position in codes, empty until a start succeeds.
    std::optional<int> selected;
    StartState start = StartState::NotStarted;
    std::optional<std::string> deviceLanguage;
    int extraFrames = 0;
    // Makes both ways of starting fail: InitializeAsync after its waits, InitializeNow before it
    // loads.
    bool fails = false;
    // Missing texts already reported, so a label refreshed every frame logs its warning once.
    std::set<std::string, std::less<>> warned;
};

State& TheState() {
    // Made at first use and not deleted, so other static objects can reach it at start and exit
    // whatever their order.
    static auto* state = new State();
    return *state;
}

void ResetLocalization() { Localization::ResetForTests(); }

struct HookRegistration {
    HookRegistration() { Application::AddResetHook(ResetStage::Localization, &ResetLocalization); }
} g_hookRegistration;

// A broken list throws, while a broken table in ReadTable only costs its texts. The result holds
// at least one code, which StartingLocale relies on when it answers 0.
std::vector<std::string> ReadLocaleList(std::string& fallback) {
    const std::string path = AssetPaths::Resolve(std::string(Localization::LocalesFile));
    auto text = TextFile::Read(path);
    if (!text) throw LocalizationError(path + ": cannot read the file");
    // With exceptions switched off, bad text comes back as a discarded value, so the error can
    // name the file.
    Json j = Json::parse(*text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) throw LocalizationError(path + ": the text is not a JSON object");
    auto list = j.find("locales");
    if (list == j.end() || !list->is_array()) throw LocalizationError(path + ": member locales must be a list");
    std::vector<std::string> codes;
    for (const Json& code : *list) {
        if (!code.is_string() || code.get_ref<const std::string&>().empty())
            throw LocalizationError(path + ": member locales must hold locale codes");
        codes.push_back(code.get<std::string>());
    }
    if (codes.empty()) throw LocalizationError(path + ": the locale list is empty");
    fallback = codes.front();
    auto fb = j.find("fallback");
    if (fb != j.end()) {
        if (!fb->is_string()) throw LocalizationError(path + ": member fallback must be a string");
        fallback = fb->get<std::string>();
    }
    return codes;
}

// A file that cannot be read or parsed gives an empty table, so the start goes on and its keys are
// looked up in the fallback locale.
Table ReadTable(std::string_view table, const std::string& code) {
    const std::string path = AssetPaths::Resolve("localization/" + std::string(table) + "." + code + ".json");
    Table entries;
    const auto text = AssetText::Read(path);
    if (!text) return entries;
    Json j = Json::parse(*text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        Debug::LogError(path + ": the text is not a JSON object");
        return entries;
    }
    for (auto& [key, value] : j.items()) {
        if (!value.is_string()) {
            Debug::LogError(path + ": entry " + key + " must be a string");
            continue;
        }
        entries.emplace(key, value.get<std::string>());
    }
    return entries;
}

// Fills locals first and moves them in at the end, so a throw leaves the state as it was. A table
// is pushed even when empty, which keeps position i in step with codes[i].
void Load(State& s) {
    std::string fallback;
    std::vector<std::string> codes = ReadLocaleList(fallback);
    std::map<std::string, std::vector<Table>, std::less<>> tables;
    for (std::string_view table : TableNames) {
        auto& perLocale = tables[std::string(table)];
        for (const std::string& code : codes) perLocale.push_back(ReadTable(table, code));
    }
    s.codes = std::move(codes);
    s.fallback = std::move(fallback);
    s.tables = std::move(tables);
}

// Only an exact match counts: with codes en and de, the device language de gives 1, while de-AT or
// none gives 0. The default is the first listed locale, not the fallback.
int StartingLocale(const State& s) {
    if (s.deviceLanguage)
        for (std::size_t i = 0; i < s.codes.size(); ++i)
            if (s.codes[i] == *s.deviceLanguage) return static_cast<int>(i);
    return 0;
}

// The pointer leads into s.tables and holds until Load or a reset replaces them.
const std::string* Lookup(State& s, std::string_view table, std::string_view key, int locale) {
    auto t = s.tables.find(table);
    if (t != s.tables.end() && locale >= 0 && static_cast<std::size_t>(locale) < t->second.size()) {
        const Table& entries = t->second[static_cast<std::size_t>(locale)];
        auto it = entries.find(key);
        if (it != entries.end()) return &it->second;
    }
    // The newlines keep the parts apart: table "ab" with key "c" and table "a" with key "bc" get
    // different ids.
    std::string id = std::string(table) + '\n' + std::string(key) + '\n' + s.codes[static_cast<std::size_t>(locale)];
    if (s.warned.insert(std::move(id)).second)
        Debug::LogWarning("Localized string " + std::string(key) + " of table " + std::string(table) +
                          " is missing in locale " + s.codes[static_cast<std::size_t>(locale)]);
    return nullptr;
}

// From no locale to the first one is a change too: labels made before the start show their texts.
void AnnounceStartingLocale() {
    // Both starts set selected and Done before calling this, so a listener asking for texts
    // already gets them.
    const std::string code = TheState().codes[static_cast<std::size_t>(*TheState().selected)];
    Localization::SelectedLocaleChanged.Invoke(code);
}

}  // namespace

// The first caller loads and waits; those arriving meanwhile wait for its outcome and throw if it
// failed.
Task<void> Localization::InitializeAsync() {
    State& s = TheState();
    if (s.start == StartState::Done) co_return;
    if (s.start == StartState::Running) {
        co_await WaitUntil([] { return TheState().start != StartState::Running; });
        if (TheState().start != StartState::Done) throw LocalizationError("The localization system failed to start");
        co_return;
    }
    s.start = StartState::Running;
    try {
        Load(s);
        co_await NextFrame();
        // With extraFrames at 2 the start waits three frames, counting the one above.
        for (int i = 0; i < TheState().extraFrames; ++i) co_await NextFrame();
        if (TheState().fails) throw LocalizationError("The localization system failed to start");
    } catch (...) {
        // Left at Running, a failed start would keep the waiting callers waiting and block every
        // later try.
        TheState().start = StartState::NotStarted;
        throw;
    }
    State& done = TheState();
    done.selected = StartingLocale(done);
    done.start = StartState::Done;
    AnnounceStartingLocale();
}

// Failures are logged and answered with false instead of thrown. While InitializeAsync is running
// this gives false without loading, as that start has yet to finish.
bool Localization::InitializeNow() {
    State& s = TheState();
    if (s.start == StartState::Done) return true;
    if (s.start == StartState::Running) return false;
    if (s.fails) {
        Debug::LogError("The localization system failed to start");
        return false;
    }
    try {
        Load(s);
    } catch (const std::exception& e) {
        Debug::LogError(e.what());
        return false;
    }
    s.selected = StartingLocale(s);
    s.start = StartState::Done;
    AnnounceStartingLocale();
    return true;
}

bool Localization::IsInitialized() { return TheState().start == StartState::Done; }

const std::vector<std::string>& Localization::AvailableLocales() { return TheState().codes; }

void Localization::SelectLocaleAt(int index) {
    State& s = TheState();
    if (s.start != StartState::Done) throw LocalizationError("The localization system is not initialised");
    if (index < 0 || static_cast<std::size_t>(index) >= s.codes.size())
        throw LocalizationError("No locale at position " + std::to_string(index));
    if (s.selected == index) return;
    // Set before the event, so listeners that call GetString read the new locale.
    s.selected = index;
    const std::string code = s.codes[static_cast<std::size_t>(index)];
    SelectedLocaleChanged.Invoke(code);
}

std::optional<std::string> Localization::SelectedLocale() {
    const State& s = TheState();
    if (s.start != StartState::Done || !s.selected) return std::nullopt;
    return s.codes[static_cast<std::size_t>(*s.selected)];
}

std::string Localization::GetString(std::string_view table, std::string_view key,
                                    std::span<const LocalizedArgument> args) {
    std::string out;
    GetStringInto(out, table, key, args);
    return out;
}

void Localization::GetStringInto(std::string& out, std::string_view table, std::string_view key,
                                 std::span<const LocalizedArgument> args) {
    out.clear();
    State& s = TheState();
    if (s.start != StartState::Done || !s.selected) {
        out.append(key);
        return;
    }
    const std::string* text = Lookup(s, table, key, *s.selected);
    if (!text) {
        // Skipped when the selected locale is itself the fallback. With de selected and en as
        // fallback, a key found only in en gives the en text and a warning about de.
        for (std::size_t i = 0; i < s.codes.size(); ++i)
            if (s.codes[i] == s.fallback && static_cast<int>(i) != *s.selected) {
                text = Lookup(s, table, key, static_cast<int>(i));
                break;
            }
    }
    if (!text) {
        out.append(key);
        return;
    }
    FormatInto(out, *text, args);
}

std::string Localization::Format(std::string_view text, std::span<const LocalizedArgument> args) {
    std::string out;
    FormatInto(out, text, args);
    return out;
}

// With 7 as the first argument, "{{0}} is {0}" gives "{0} is 7". A brace that fits neither form is
// copied as it stands. Since out is cleared first, text must not view its contents.
void Localization::FormatInto(std::string& out, std::string_view text, std::span<const LocalizedArgument> args) {
    out.clear();
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if ((c == '{' || c == '}') && i + 1 < text.size() && text[i + 1] == c) {
            out += c;
            ++i;
            continue;
        }
        if (c == '{') {
            std::size_t end = i + 1;
            std::size_t n = 0;
            bool digits = false;
            // At most nine digits are read, so n stays below a billion. A tenth digit then stands
            // where the closing brace is expected, and the whole is copied as plain text.
            while (end < text.size() && text[end] >= '0' && text[end] <= '9' && end - i <= 9) {
                n = n * 10 + static_cast<std::size_t>(text[end] - '0');
                digits = true;
                ++end;
            }
            if (digits && end < text.size() && text[end] == '}') {
                if (n < args.size()) {
                    if (const auto* number = std::get_if<std::int64_t>(&args[n])) {
                        // The longest value is a minus sign and 19 digits, so the buffer has room
                        // for any.
                        char digitsText[24];
                        const auto written = std::to_chars(digitsText, digitsText + sizeof digitsText, *number);
                        out.append(digitsText, written.ptr);
                    } else {
                        out += std::get<std::string>(args[n]);
                    }
                } else {
                    Debug::LogWarning("Localized string has no argument " + std::to_string(n));
                    // The placeholder stays visible: {2} with only two arguments shows as {2}.
                    out.append(text.substr(i, end - i + 1));
                }
                i = end;
                continue;
            }
        }
        out += c;
    }
}

void Localization::SetDeviceLanguage(std::optional<std::string> code) { TheState().deviceLanguage = std::move(code); }
void Localization::SetInitializeExtraFrames(int frames) { TheState().extraFrames = frames; }
void Localization::SetInitializeFails(bool fails) { TheState().fails = fails; }

// A fresh State also drops the device language, the extra frames and the failure switch. Listeners
// live outside it and are cleared separately.
void Localization::ResetForTests() {
    State& s = TheState();
    s = State{};
    SelectedLocaleChanged.Clear();
}

}  // namespace Engine
