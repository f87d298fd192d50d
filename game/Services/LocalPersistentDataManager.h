#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Services/Localization/LocaleData.h"
#include "Services/Player/Data/CurrentEvent.h"
#include "Services/Player/Data/InvalidScore.h"
#include "Services/Player/Data/PlayerData.h"
#include "Services/Player/Data/ScoreData.h"
#include "engine/core/InstanceSlot.h"
#include "engine/storage/DateTime.h"
#include "engine/storage/PreferenceStore.h"

namespace TulverminkRemaster::Services {

// The game's one door to the preference store: typed operations for the stored keys, their
// first-run values, and the stored locale code kept in step with the language popup. It keeps no
// state beyond Instance: every read goes to the store, every write goes to it at once, and the
// store makes it durable without the frame waiting.
//
// Stored texts are read as untrusted: a text that cannot be read gives the operation's "nothing"
// (no event, an empty list, the smallest date) with a warning that never quotes it.
class LocalPersistentDataManager : public Engine::InstanceSlot<LocalPersistentDataManager, Engine::InstancePolicy::Replace> {
public:
    // The application's folder under the user's data folder.
    static constexpr std::string_view DataFolderName = "tulvermink";
    // Where an unreadable player record is kept, beside the store.
    static constexpr std::string_view UnreadablePlayerFileName = "LocalPlayer.unreadable";

    // The store outlives the manager: start-up keeps one for the whole process.
    explicit LocalPersistentDataManager(Engine::PreferenceStore& store) : _store(store) {}
    ~LocalPersistentDataManager();
    LocalPersistentDataManager(const LocalPersistentDataManager&) = delete;
    LocalPersistentDataManager& operator=(const LocalPersistentDataManager&) = delete;


    // Becomes Instance (no duplicate check), writes the first-run values, and makes sure the
    // process holds exactly one locale subscription, which answers through the current Instance.
    void Initialize(std::string_view localeCode);
    // Writes the first-run value of each key that is absent; a present key is never changed.
    void CheckDatas(std::string_view localeCode);
    void LanguageSelectPanelOnLocalChanged(const LocaleData& locale);

    // Only a stored 1 counts as on; absent reads as -1.
    bool IsMusicActive() const;
    void SetMusicActive(bool active);
    bool IsSfxActive() const;
    void SetSfxActive(bool active);
    // Absent reads as -1.
    float GetMusicVolume() const;
    void SaveMusicVolume(float volume);
    float GetSfxVolume() const;
    void SaveSfxVolume(float volume);
    std::string GetLocalCode() const;
    void SaveLocaleCode(std::string_view code);

    bool IsLocalPlayerDataExist() const;
    std::string GetLocalPlayerData() const;
    void SaveLocalPlayerData(std::string_view json);
    // The stored player record; none while the key is absent. An empty text is replaced by a
    // fresh record, with a warning. A text that does not read (or an entry the store could not
    // read) is a reset: it is kept in LocalPlayer.unreadable beside the store (0600), the record
    // of the store's last good copy takes its place when that one reads, else a fresh record, and
    // the reset is logged as an error and sent to the crash reporter. The record stored is returned.
    std::optional<Data::PlayerData> GetLocalPlayerRecord();
    void SaveLocalPlayerRecord(const Data::PlayerData& record);
    // Changes whenever "LocalPlayer" is written, by anyone (see PreferenceStore::Revision).
    std::uint64_t LocalPlayerRevision() const;

    bool DoesTaskExist() const;
    std::string GetTasksJsonString() const;
    void SaveTasksJsonString(std::string_view json);

    bool IsTutorialCompleted() const;
    void SetTutorialCompleted();

    // None while absent, and also when the stored text cannot be read.
    std::optional<Data::CurrentEvent> GetCurrentEvent() const;
    void SetCurrentEvent(const Data::CurrentEvent& currentEvent);

    // A new list on every call; empty when the text is absent, unreadable or has no list.
    std::vector<Data::ScoreData> GetInvalidScores() const;
    // The same list without a copy; valid until the next call here.
    const std::vector<Data::ScoreData>& InvalidScores() const;
    void AddInvalidScoreData(const Data::ScoreData& score);
    void ResetInvalidScores();

    // The stored tick count; the smallest date when the text is empty or not a decimal integer.
    Engine::DateTime GetLastSavedEventScoreData() const;
    void SetLastSavedEventScoreData(Engine::DateTime date);

    void SetAge(int age);
    // A stored age under 18; a player who never gave an age counts as a child.
    bool IsAChild() const;

    // Plain pass-through to the store.
    bool KeyExist(std::string_view key) const { return _store.HasKey(key); }
    int GetInt(std::string_view key, int defaultValue) const { return _store.GetInt(key, defaultValue); }
    float GetFloat(std::string_view key, float defaultValue) const { return _store.GetFloat(key, defaultValue); }
    std::string GetString(std::string_view key, std::string_view defaultValue) const {
        return _store.GetString(key, defaultValue);
    }
    void SaveInt(std::string_view key, int value) { _store.SetInt(key, value); }
    void SaveFloat(std::string_view key, float value) { _store.SetFloat(key, value); }
    void SaveString(std::string_view key, std::string_view value) { _store.SetString(key, value); }

    // Waits until the store's file holds every value; for application pause and shutdown.
    bool Flush() { return _store.Flush(); }
    Engine::PreferenceStore& Store() const { return _store; }

private:
    Data::PlayerData ResetLocalPlayerRecord(std::string_view unreadableText);
    static void OnLocalChanged(const LocaleData& locale);

    Engine::PreferenceStore& _store;
    std::string _recordText;  // reused for every save of the player record
    // The invalid score list as stored, while the key's revision still reads `_invalidRevision`
    // (0: none), so the end of a run appends to it without parsing or allocating.
    // An unreadable text is reported when `warn`, and never kept as the copy.
    const Core::InvalidScore& InvalidScoresAsStored(bool warn = true) const;
    void SaveInvalidScores(const Core::InvalidScore& invalid);
    mutable Core::InvalidScore _invalidCopy;
    mutable std::uint64_t _invalidRevision = 0;
};

}  // namespace TulverminkRemaster::Services
