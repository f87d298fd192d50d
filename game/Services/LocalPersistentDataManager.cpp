/*
 * Reads and writes the game's stored values through the preference store, turning records into
 * text and back with RecordText. Initialize has to run first: it fills in absent keys, prepares
 * the buffers and subscribes to locale changes. Most operations go straight to the store, but the
 * invalid scores are also held as a parsed copy, which counts as current only while the key's
 * revision matches the remembered one. Reading the player record can also write, because an empty
 * or unreadable text is replaced on the spot. One text buffer is shared by the saves of the player
 * record and of the invalid scores.
 */
#include "Services/LocalPersistentDataManager.h"

#include <charconv>
#include <cstdint>

#include "PersistantKeys.h"
#include "Services/Player/Data/InvalidScore.h"
#include "Services/Player/Data/RecordText.h"
#include "UI/Panels/LanguageSelectPanel.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/services/CrashReporter.h"

namespace TulverminkRemaster::Services {

namespace {

using Data::RecordText;
using Data::RecordTextStatus;

constexpr std::size_t kInvalidScoreRoom = 32;
constexpr std::size_t kRecordTextRoom = 2048;
constexpr int kOn = 1;
constexpr int kOff = 0;
// Differs from both kOn and kOff, so an absent flag reads as not on, and lies below kAdultAge,
// which IsAChild relies on. A new value has to keep both properties.
constexpr int kAbsentInt = -1;
constexpr float kAbsentFloat = -1.0f;
constexpr int kAdultAge = 18;

// The process's one locale subscription; Initialize renews it, so there is never a second one
// even if the event was cleared in between.
Engine::EventToken g_localeSubscription;

}  // namespace

LocalPersistentDataManager::~LocalPersistentDataManager() {}

// The order matters: CheckDatas stores an empty score list when there is none, so the read after
// it finds a text to build the copy from. That early read passes false to stay silent, which
// leaves the warning about an unreadable list to later readers.
void LocalPersistentDataManager::Initialize(std::string_view localeCode) {
    SetInstance(this);
    CheckDatas(localeCode);
    // The texts and lists the end of a run writes are made ready here, not in its frame.
    _recordText.reserve(kRecordTextRoom);
    (void)InvalidScoresAsStored(false);
    UI::LanguageSelectPanel::LocalChanged.Unsubscribe(g_localeSubscription);
    g_localeSubscription = UI::LanguageSelectPanel::LocalChanged.Subscribe(&OnLocalChanged);
}

// The event holds this static function and not an object, so a change reaches whichever manager is
// Instance at that moment. With no Instance the change is dropped.
void LocalPersistentDataManager::OnLocalChanged(const LocaleData& locale) {
    if (LocalPersistentDataManager* current = Instance()) current->LanguageSelectPanelOnLocalChanged(locale);
}

void LocalPersistentDataManager::CheckDatas(std::string_view localeCode) {
    if (!_store.HasKey(PersistantKeys::MusicActive)) SetMusicActive(true);
    if (!_store.HasKey(PersistantKeys::MusicVolume)) SaveMusicVolume(1.0f);
    if (!_store.HasKey(PersistantKeys::SfxActive)) SetSfxActive(true);
    if (!_store.HasKey(PersistantKeys::SfxVolume)) SaveSfxVolume(1.0f);
    if (!_store.HasKey(PersistantKeys::LocaleCode)) SaveLocaleCode(localeCode);
    // Written directly, since SetTutorialCompleted can only store the on value.
    if (!_store.HasKey(PersistantKeys::TutorialCompleted)) _store.SetInt(PersistantKeys::TutorialCompleted, kOff);
    if (!_store.HasKey(PersistantKeys::InvalidScores))
        _store.SetString(PersistantKeys::InvalidScores, RecordText::Write(Core::InvalidScore{}));
    if (!_store.HasKey(PersistantKeys::LastSavedEventScoreData))
        SetLastSavedEventScoreData(Engine::DateTime::MinValue());
    if (!_store.HasKey(PersistantKeys::UserBanned)) _store.SetInt(PersistantKeys::UserBanned, kOff);
}

void LocalPersistentDataManager::LanguageSelectPanelOnLocalChanged(const LocaleData& locale) {
    SaveLocaleCode(locale.Code());
}

bool LocalPersistentDataManager::IsMusicActive() const {
    return _store.GetInt(PersistantKeys::MusicActive, kAbsentInt) == kOn;
}
void LocalPersistentDataManager::SetMusicActive(bool active) {
    _store.SetInt(PersistantKeys::MusicActive, active ? kOn : kOff);
}
bool LocalPersistentDataManager::IsSfxActive() const {
    return _store.GetInt(PersistantKeys::SfxActive, kAbsentInt) == kOn;
}
void LocalPersistentDataManager::SetSfxActive(bool active) {
    _store.SetInt(PersistantKeys::SfxActive, active ? kOn : kOff);
}

float LocalPersistentDataManager::GetMusicVolume() const {
    return _store.GetFloat(PersistantKeys::MusicVolume, kAbsentFloat);
}
void LocalPersistentDataManager::SaveMusicVolume(float volume) { _store.SetFloat(PersistantKeys::MusicVolume, volume); }
float LocalPersistentDataManager::GetSfxVolume() const {
    return _store.GetFloat(PersistantKeys::SfxVolume, kAbsentFloat);
}
void LocalPersistentDataManager::SaveSfxVolume(float volume) { _store.SetFloat(PersistantKeys::SfxVolume, volume); }

std::string LocalPersistentDataManager::GetLocalCode() const { return _store.GetString(PersistantKeys::LocaleCode); }
void LocalPersistentDataManager::SaveLocaleCode(std::string_view code) {
    _store.SetString(PersistantKeys::LocaleCode, code);
}

bool LocalPersistentDataManager::IsLocalPlayerDataExist() const { return _store.HasKey(PersistantKeys::LocalPlayer); }
std::string LocalPersistentDataManager::GetLocalPlayerData() const {
    return _store.GetString(PersistantKeys::LocalPlayer);
}
void LocalPersistentDataManager::SaveLocalPlayerData(std::string_view json) {
    _store.SetString(PersistantKeys::LocalPlayer, json);
}

// Not const, because a read may repair the store: an empty or unreadable text is replaced before
// this returns, and the caller gets the same record that was stored. Only a text that reads well
// leaves the store untouched.
std::optional<Data::PlayerData> LocalPersistentDataManager::GetLocalPlayerRecord() {
    if (!IsLocalPlayerDataExist()) {
        // An entry the store itself could not read counts as absent, but it is the player's
        // record all the same: it must not be replaced by a fresh one unkept.
        if (std::optional<std::string> entry = _store.UnreadableEntry(PersistantKeys::LocalPlayer))
            return ResetLocalPlayerRecord(*entry);
        // Nothing is stored in this case, so the caller can tell a player without a record from
        // one whose record was reset.
        return std::nullopt;
    }
    const std::string text = GetLocalPlayerData();
    auto result = RecordText::Read<Data::PlayerData>(text);
    if (result.status == RecordTextStatus::Read) return std::move(result.record);

    // An empty text holds nothing worth keeping, so it gets a warning only, without the kept file
    // and the crash report of a full reset.
    if (result.status == RecordTextStatus::Empty) {
        Engine::Debug::LogWarning("The stored player record is empty; a fresh record is stored in its place");
        Data::PlayerData fresh;
        SaveLocalPlayerRecord(fresh);
        return fresh;
    }
    return ResetLocalPlayerRecord(text);
}

Data::PlayerData LocalPersistentDataManager::ResetLocalPlayerRecord(std::string_view unreadableText) {
    // Kept before it is replaced: the text may hold coins, gems and the token.
    const auto kept = _store.KeepAside(UnreadablePlayerFileName, unreadableText);
    std::optional<Data::PlayerData> record;
    // The last good copy is parsed like any other text. If it is absent or does not read, `record`
    // stays empty and a default record is made further down.
    if (std::optional<std::string> good = _store.LastGoodString(PersistantKeys::LocalPlayer)) {
        auto read = RecordText::Read<Data::PlayerData>(*good);
        if (read.status == RecordTextStatus::Read) record = std::move(read.record);
    }
    // Worded before the emplace below, because after it `record` is filled in both cases and no
    // longer tells where it came from.
    const std::string replacement = record ? "the record of the last good copy" : "a fresh record";
    const std::string report = "The stored player record could not be read; " + replacement + " is stored in its place";
    Engine::Debug::LogError(report + (kept.empty() ? " (its text could not be kept)" : "; its text is kept in " + kept.string()));
    // The crash reporter gets the sentence without the path of the kept file, and neither message
    // quotes the record's text, which may hold the token.
    Engine::CrashReporter::RecordNonFatal(report);
    if (!record) record.emplace();
    SaveLocalPlayerRecord(*record);
    return std::move(*record);
}

// Builds the text in the buffer that SaveInvalidScores uses too, so a view of it is good only
// until the next save of either kind. Reusing it spares an allocation once it has grown large
// enough.
void LocalPersistentDataManager::SaveLocalPlayerRecord(const Data::PlayerData& record) {
    RecordText::WriteTo(_recordText, record);
    SaveLocalPlayerData(_recordText);
}

std::uint64_t LocalPersistentDataManager::LocalPlayerRevision() const {
    return _store.Revision(PersistantKeys::LocalPlayer);
}

bool LocalPersistentDataManager::DoesTaskExist() const { return _store.HasKey(PersistantKeys::Tasks); }
std::string LocalPersistentDataManager::GetTasksJsonString() const { return _store.GetString(PersistantKeys::Tasks); }
void LocalPersistentDataManager::SaveTasksJsonString(std::string_view json) {
    _store.SetString(PersistantKeys::Tasks, json);
}

bool LocalPersistentDataManager::IsTutorialCompleted() const {
    return _store.GetInt(PersistantKeys::TutorialCompleted, kAbsentInt) == kOn;
}
void LocalPersistentDataManager::SetTutorialCompleted() { _store.SetInt(PersistantKeys::TutorialCompleted, kOn); }

std::optional<Data::CurrentEvent> LocalPersistentDataManager::GetCurrentEvent() const {
    auto result = RecordText::Read<Data::CurrentEvent>(_store.GetString(PersistantKeys::CurrentEvent));
    // Only an unreadable text is reported. An absent event is an ordinary state and gives none
    // without a warning.
    if (result.status == RecordTextStatus::Unreadable)
        Engine::Debug::LogWarning("The stored current event could not be read; it counts as none");
    return std::move(result.record);
}

void LocalPersistentDataManager::SetCurrentEvent(const Data::CurrentEvent& currentEvent) {
    _store.SetString(PersistantKeys::CurrentEvent, RecordText::Write(currentEvent));
}

// Returns the parsed copy while it is current, otherwise parses the stored text again. The
// revision is taken before the text is read, so that a write during the read can be noticed
// afterwards. The result refers to the member itself, so a later call may change the list under a
// caller that still holds it.
const Core::InvalidScore& LocalPersistentDataManager::InvalidScoresAsStored(bool warn) const {
    const std::uint64_t revision = _store.Revision(PersistantKeys::InvalidScores);
    // Zero means there is no current copy, so it is excluded even if the store reports revision 0
    // for the key.
    if (_invalidRevision != 0 && _invalidRevision == revision) return _invalidCopy;
    auto result = RecordText::Read<Core::InvalidScore>(_store.GetString(PersistantKeys::InvalidScores));
    // Withdrawn before the copy is changed, so the early return for an unreadable text leaves no
    // copy marked as current.
    _invalidRevision = 0;
    if (result.status == RecordTextStatus::Unreadable) {
        // Not kept as a copy, so that every reader hears of it, as before.
        if (warn) Engine::Debug::LogWarning("The stored invalid score list could not be read; it counts as empty");
        _invalidCopy = Core::InvalidScore{};
        return _invalidCopy;
    }
    _invalidCopy = std::move(result.record).value_or(Core::InvalidScore{});
    // Room for the scores of the runs to come, so an end of run appends without allocating.
    _invalidCopy.ReserveInvalidScores(_invalidCopy.InvalidScores().size() + kInvalidScoreRoom);
    // The copy is marked current only if the key did not change during the read. With revision 7
    // before and 8 after, the mark stays 0 and the next call parses again.
    if (_store.Revision(PersistantKeys::InvalidScores) == revision) _invalidRevision = revision;
    return _invalidCopy;
}

// Expects `invalid` to be _invalidCopy, as both callers pass it: the copy is marked current here
// but not assigned. Another list would tie the old copy to the new text.
void LocalPersistentDataManager::SaveInvalidScores(const Core::InvalidScore& invalid) {
    RecordText::WriteTo(_recordText, invalid);
    _store.SetString(PersistantKeys::InvalidScores, _recordText);
    // Scores hold only numbers, so the text just stored reads back as `invalid`.
    const std::uint64_t revision = _store.Revision(PersistantKeys::InvalidScores);
    // If another thread wrote the key right after this save, the revision found is not the one
    // this thread produced. With 12 written here and 13 found, the mark becomes 0 and the next
    // read takes the other text.
    _invalidRevision = revision == Engine::PreferenceStore::LastRevisionOnThisThread() ? revision : 0;
}

std::vector<Data::ScoreData> LocalPersistentDataManager::GetInvalidScores() const {
    return InvalidScoresAsStored().InvalidScores();
}

const std::vector<Data::ScoreData>& LocalPersistentDataManager::InvalidScores() const {
    return InvalidScoresAsStored().InvalidScores();
}

void LocalPersistentDataManager::AddInvalidScoreData(const Data::ScoreData& score) {
    // Brings the copy up to date first, so the score is added to what the store holds now. After
    // an unreadable text the list starts empty, and the save below replaces that text.
    InvalidScoresAsStored();
    _invalidCopy.AddInvalidScore(score);
    SaveInvalidScores(_invalidCopy);
}

void LocalPersistentDataManager::ResetInvalidScores() {
    InvalidScoresAsStored();
    _invalidCopy.ClearInvalidScores();
    SaveInvalidScores(_invalidCopy);
}

Engine::DateTime LocalPersistentDataManager::GetLastSavedEventScoreData() const {
    const std::string text = _store.GetString(PersistantKeys::LastSavedEventScoreData);
    std::int64_t ticks = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, error] = std::from_chars(text.data(), end, ticks);
    // The whole text has to be one number in range. "123" gives 123 ticks, while "123x" stops at
    // the x, leaves `ptr` short of `end` and gives the smallest date. An empty text gives that
    // date too, but without a warning.
    if (text.empty() || error != std::errc() || ptr != end) {
        if (!text.empty())
            Engine::Debug::LogWarning(
                "The stored last event score date is not a number; it counts as the smallest date");
        return Engine::DateTime::MinValue();
    }
    return Engine::DateTime::FromTicks(ticks);
}

void LocalPersistentDataManager::SetLastSavedEventScoreData(Engine::DateTime date) {
    // A 64-bit count takes at most 20 characters with its sign, so to_chars always has room and
    // its error code needs no check.
    char digits[24];
    const auto written = std::to_chars(digits, digits + sizeof digits, date.Ticks());
    _store.SetString(PersistantKeys::LastSavedEventScoreData, std::string_view(digits, written.ptr));
}

void LocalPersistentDataManager::SetAge(int age) { _store.SetInt(PersistantKeys::UserAge, age); }
bool LocalPersistentDataManager::IsAChild() const {
    // The comparison is strict: 17 is a child and 18 is not. An absent age reads as -1 and so
    // falls on the child's side.
    return _store.GetInt(PersistantKeys::UserAge, kAbsentInt) < kAdultAge;
}

}  // namespace TulverminkRemaster::Services
