#include "Scenes/InitScene.h"

#include <exception>
#include <optional>
#include <stdexcept>

#include "Scenes/AccountNoticesBuilder.h"
#include "Scenes/AccountPanelsBuilder.h"
#include "Scenes/GameScene.h"
#include "Scenes/GlobalPanelsBuilder.h"
#include "Scenes/LeaderboardPanelsBuilder.h"
#include "Scenes/LoadingPanelBuilder.h"
#include "Scenes/MenuScene.h"
#include "Services/Admob/AdmobService.h"
#include "Services/Admob/AdmobSettings.h"
#include "Services/Admob/OnlineAdLoader.h"
#include "Services/Audio/AudioManager.h"
#include "Services/Audio/AudioSettings.h"
#include "Services/LocalPersistentDataManager.h"
#include "Services/Map/MapContent.h"
#include "Services/Startup/SettingsDownload.h"
#include "GlobalData.h"
#include "Gameplay/Character/CharacterSettings.h"
#include "Services/Map/MapManager.h"
#include "Services/Player/PlayerDataController.h"
#include "Services/SceneSwitcher.h"
#include "Services/Tasks/TaskManager.h"
#include "UI/Panels/MainMenu/DeleteAccountPanelDataGenerator.h"
#include "UI/Panels/MainMenu/TasksPanelDataGenerator.h"
#include "Services/SceneTransitionController.h"
#include "Services/Timer/PausableTimerManager.h"
#include "UI/Panels/ContinuePanelDataGenerator.h"
#include "UI/Panels/DeadPanelDataGenerator.h"
#include "UI/Panels/GameplayPanelDataGenerator.h"
#include "UI/Panels/Global/LoadingPanel.h"
#include "UI/Panels/HealPanelDataGenerator.h"
#include "UI/Panels/MainMenu/CharacterPanelDataGenerator.h"
#include "UI/Panels/MainMenu/MainMenuPanelDataGenerator.h"
#include "UI/Panels/LanguageSelectPanelDataGenerator.h"
#include "UI/Panels/Leaderboard/LeaderboardPanelDataGenerator.h"
#include "UI/Panels/Leaderboard/TicketPanelDataGenerator.h"
#include "UI/Panels/LoginPanelDataGenerator.h"
#include "UI/Panels/SettingsPanelDataGenerator.h"
#include "UI/Panels/SignInPanelDataGenerator.h"
#include "UI/Panels/UseNewPlayerDataPanelDataGenerator.h"
#include "UI/Panels/PausePanelDataGenerator.h"
#include "UI/Panels/SetUserNamePanel.h"
#include "UI/Panels/SetUserNamePanelData.h"
#include "UI/ScreenPositionReferenceManager.h"
#include "UI/UIManagers/GlobalUIManager.h"
#include "UI/UISettings.h"
#include "Utilities/UtilitiesMono.h"
#include "engine/core/Application.h"
#include "engine/core/FindObjects.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/services/CrashReporter.h"
#include "engine/services/GameServiceSignIn.h"
#include "engine/storage/DataFolder.h"
#include "PersistantKeys.h"
#include "Scenes/BackendStartupSteps.h"
#include "Services/Account/LoginService.h"
#include "Services/Account/SignInService.h"
#include "Services/BackendSettings.h"
#include "Services/GameServiceSettings.h"
#include "Services/LinkSettings.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/localization/Localization.h"
#include "Services/Localization/LocalizationManager.h"
#include "Services/Localization/NewDataLocalizedStrings.h"
#include "engine/task/Routines.h"
#include "engine/task/Tasks.h"
#include "engine/task/Timeout.h"
#include "engine/task/Waits.h"
#include "Services/Account/NewRemoteDataApplier.h"
#include "Services/Startup/AnalyticsInitializer.h"
#include "Services/Startup/CrashReporterStartup.h"
#include "Services/Startup/FacebookAppInitializer.h"

namespace TulverminkRemaster::Scenes {

namespace {
StartupOptions& Options() {
    static StartupOptions options;
    return options;
}

// The init scene's object of type T; a missing one fails its step.
template <class T>
T* Find() {
    T* found = Engine::FindObjectOfType<T>(true);
    if (!found) throw std::runtime_error("the init scene has no such service object");
    return found;
}

// A step whose service does not exist yet: it keeps its place and its name in the sequence.
StartupStep Pending(int number, std::string name) {
    StartupStep step;
    step.number = number;
    step.name = std::move(name);
    step.guard = StartupStep::Guard::None;
    step.action = [] {};
    return step;
}

StartupStep Row(int number, std::string name, std::string failureText, std::function<void()> action) {
    StartupStep step;
    step.number = number;
    step.name = std::move(name);
    step.failureText = std::move(failureText);
    step.action = std::move(action);
    return step;
}

std::string ErrorText(std::exception_ptr failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown error";
    }
}

std::filesystem::path PlayerDataFolder() {
    const StartupOptions& options = Options();
    return options.dataFolder.empty()
               ? Engine::DataFolder::Resolve(TulverminkRemaster::Services::LocalPersistentDataManager::DataFolderName)
               : options.dataFolder;
}

// An account change in the game: the global panels are kept over the scene change, the loading
// screen covers, the init scene is loaded again through the transition controller as a routine on
// the applier (which outlives the menu it unloads), and the persistent start-up object runs its
// sequence again on the services it already has.
class AccountChangeScenes final : public TulverminkRemaster::Services::IAccountChangeScenes {
public:
    void CatchScreensForNotDestroyWhenSceneTransfer() override {
        if (UI::GlobalUIManager* global = UI::GlobalUIManager::Instance()) global->CatchScreensForNotDestroyWhenSceneTransfer();
    }
    bool RunAnimationTopToCenter(std::function<void()> onCovered) override {
        UI::LoadingPanel* loading = UI::LoadingPanel::Instance();
        if (!loading) return false;
        // The cover shows the loading text, as every scene change does, not the last splash.
        loading->InitializeScreen(UI::LoadingScreenPanelData::NormalScreenPanelData());
        loading->RunAnimationTopToCenter(std::move(onCovered));
        return true;
    }
    bool LoadInitScene(Engine::Component& runner, std::function<void()> onLoaded) override {
        auto* transitions = TulverminkRemaster::Services::SceneTransitionController::Instance();
        if (!transitions) return false;
        Engine::Routines::Start(runner, [transitions, onLoaded = std::move(onLoaded)]() mutable {
            return transitions->LoadInitScene(std::move(onLoaded));
        });
        return true;
    }
    Engine::Task<void> RunStartupAgain() override {
        GameInitializer* startup = GameInitializer::Instance();
        if (!startup) throw std::runtime_error("there is no start-up object to run again");
        return startup->Initialize();
    }
};
}  // namespace

// The services start-up makes that are not scene components; they live as long as the start-up
// object, which is the process.
struct GameInitializer::Services {
    std::unique_ptr<Engine::PreferenceStore> store;
    std::unique_ptr<TulverminkRemaster::Services::LocalPersistentDataManager> prefs;
    std::shared_ptr<TulverminkRemaster::Services::IPlayerDataRemoteSteps> remote;
    std::unique_ptr<TulverminkRemaster::Services::PlayerDataController> player;
    std::unique_ptr<TulverminkRemaster::Services::AdmobService> ads;
    std::shared_ptr<TulverminkRemaster::Services::SignInService> signIn;
    std::shared_ptr<TulverminkRemaster::Services::LoginService> login;
    UI::GameplayPanelDataGenerator gameplay;
    UI::PausePanelDataGenerator pause;
    UI::ContinuePanelDataGenerator continuePanel;
    UI::DeadPanelDataGenerator dead;
    UI::HealPanelDataGenerator heal;
    // The menu's record makers, in the order they are made; a re-run of start-up makes the
    // account-change one again, with the init scene's strings.
    UI::CharacterPanelDataGenerator character;
    UI::LeaderboardPanelDataGenerator leaderboard;
    UI::MainMenuPanelDataGenerator mainMenu;
    UI::SettingsPanelDataGenerator settings;
    UI::TasksPanelDataGenerator tasks;
    UI::LanguageSelectPanelDataGenerator languageSelect;
    UI::LoginPanelDataGenerator loginPanel;
    UI::SignInPanelDataGenerator signInPanel;
    std::optional<UI::UseNewPlayerDataPanelDataGenerator> useNewPlayerData;
    UI::DeleteAccountPanelDataGenerator deleteAccount;
    UI::TicketPanelDataGenerator ticket;
    AccountChangeScenes accountChange;
    bool accountChangeInstalled = false;
    // A scene value of the start-up object: the account-change popup's titles and messages.
    TulverminkRemaster::Services::NewDataLocalizedStrings newDataLocalizedStrings;
};

GameInitializer::GameInitializer() : _services(std::make_unique<Services>()) { BuildSteps(); }

GameInitializer::~GameInitializer() {
    if (_services && _services->accountChangeInstalled) TulverminkRemaster::Services::NewRemoteDataApplier::SetScenes(nullptr);
    if (_services && _services->store) _services->store->Flush();
}

void GameInitializer::SetOptions(StartupOptions options) { Options() = std::move(options); }

Services::PlayerDataController* GameInitializer::Player() const { return _services->player.get(); }
Services::AdmobService* GameInitializer::Ads() const { return _services->ads.get(); }

TulverminkRemaster::Services::AudioManagerData GameInitializer::CreateAudioData() const {
    // Without the store of step 17 the audio step fails in turn, and sounds stay off (one warning).
    const auto* prefs = TulverminkRemaster::Services::LocalPersistentDataManager::Instance();
    if (!prefs) throw std::runtime_error("there is no preference store to read the sound settings from");
    TulverminkRemaster::Services::AudioManagerData data;
    data.IsMusicActive = prefs->IsMusicActive();
    data.IsSfxActive = prefs->IsSfxActive();
    data.MusicVolume = prefs->GetMusicVolume();
    data.SfxVolume = prefs->GetSfxVolume();
    return data;
}
Services::SignInService* GameInitializer::SignIn() const { return _services->signIn.get(); }
Services::LoginService* GameInitializer::Login() const { return _services->login.get(); }

void GameInitializer::SetStep(StartupStep step) {
    for (StartupStep& s : _steps)
        if (s.number == step.number) {
            s = std::move(step);
            return;
        }
    auto at = _steps.begin();
    while (at != _steps.end() && at->number < step.number) ++at;
    _steps.insert(at, std::move(step));
}

void GameInitializer::Start() {
    // A second start-up object, as in a reloaded init scene, stays inert.
    if (RegisterInstance(this) == Engine::Registration::Refused) return;
    // The recorders write under the player's data folder, so the first report already has a file.
    TulverminkRemaster::Services::CrashReporterStartup::UseDataFolder(PlayerDataFolder());
    // Once per process: a re-run of the sequence starts none of these again.
    TulverminkRemaster::Services::CrashReporterStartup::Start(*this);
    try {
        if (auto* analytics = gameObject()->GetComponent<TulverminkRemaster::Services::AnalyticsInitializer>())
            analytics->InitializeAnalytics();
    } catch (...) {
        Engine::CrashReporter::RecordNonFatal(std::current_exception());
    }
    try {
        if (auto* appEvents = gameObject()->GetComponent<TulverminkRemaster::Services::FacebookAppInitializer>())
            appEvents->Initialize();
    } catch (...) {
        Engine::CrashReporter::RecordNonFatal(std::current_exception());
    }
    Engine::Tasks::Run(*this, Initialize());
}

Engine::Task<> GameInitializer::Initialize() {
    if (_running) return FollowRunningSequence(_runsStarted);
    return RunSequence();
}

Engine::Task<> GameInitializer::FollowRunningSequence(int run) {
    co_await Engine::WaitUntil([this, run] { return _runsEnded >= run; });
    if (_runsEnded == run && _lastRunFailure) std::rethrow_exception(_lastRunFailure);
}

Engine::Task<> GameInitializer::RunSequence() {
    _running = true;
    _completed = false;
    const int run = ++_runsStarted;
    _lastRunFailure = nullptr;
    std::exception_ptr sequenceFailure;
    try {
        for (const StartupStep& step : _steps) {
            if (step.guard == StartupStep::Guard::None) {
                if (step.action) step.action();
                if (step.awaited) co_await step.awaited();
                continue;
            }
            std::exception_ptr failure;
            try {
                if (step.action) step.action();
                // A service that never answers must not hold the player on the splash: its step
                // counts as failed and its own task runs on. Unscaled, since the social SDK may
                // stop the game's time while it shows itself.
                if (step.awaited) co_await Engine::WithTimeoutUnscaled(step.awaited(), AwaitedStepTimeoutSeconds);
            } catch (...) {
                failure = std::current_exception();
            }
            if (!failure) continue;
            const std::string error = ErrorText(failure);
            switch (step.guard) {
                case StartupStep::Guard::LogOnly: Engine::Debug::Log(step.failureText + ": " + error); break;
                case StartupStep::Guard::TwoReports:
                    Engine::CrashReporter::RecordNonFatal(step.failureText);
                    [[fallthrough]];
                case StartupStep::Guard::OneReport:
                    Engine::CrashReporter::RecordNonFatal(failure);
                    Engine::Debug::LogError(step.failureText + ": " + error);
                    break;
                case StartupStep::Guard::None: break;
            }
        }
    } catch (...) {
        sequenceFailure = std::current_exception();
    }
    _running = false;
    _lastRunFailure = sequenceFailure;
    _runsEnded = run;
    if (sequenceFailure) std::rethrow_exception(sequenceFailure);
    _completed = true;
}

void GameInitializer::BuildSteps() {
    using Guard = StartupStep::Guard;
    Services& s = *_services;
    _steps.clear();
    _steps.push_back(Pending(1, "InitializeTweens"));  // the tween pool sets itself up on first use
    {
        StartupStep settings = Row(2, "RegisterSettings", "Could not register settings assets", [] {
            // A broken or missing file of these two is logged, and the game plays on: without ad
            // settings no ad is loaded (one warning), without audio settings no clip plays.
            TulverminkRemaster::Services::AdmobSettings::LoadAndInitialize();
            TulverminkRemaster::Services::AudioSettings::LoadAndInitialize();
            if (!LoadGameSceneSettings()) throw std::runtime_error("the shipped settings could not be loaded");
            UI::UISettings::LoadAndInitialize();
            // The settings panel's links and game-service sign-in; a refused link or mode is
            // logged and only that control goes quiet.
            TulverminkRemaster::Services::LinkSettings::LoadAndInitialize();
            TulverminkRemaster::Services::GameServiceSettings::LoadAndInitialize();
            Engine::GameServiceSignIn::SetIdFolder(PlayerDataFolder());
            // A tool or test may have registered its own address; otherwise the shipped file. A
            // broken file is logged and leaves the game offline.
            if (!TulverminkRemaster::Services::BackendSettings::HasInstance())
                BackendStartupSteps::RegisterBackendSettings();
        });
        settings.guard = Guard::OneReport;
        _steps.push_back(std::move(settings));
    }
    // Started, not waited for: their handlers log how each download ended.
    {
        StartupStep global = Row(3, "LoadDownloadedGlobalData", "GlobalData could not be loaded from downloadable content",
                                 [this] {
                                     TulverminkRemaster::Services::SettingsDownload::Start<GlobalData>(
                                         TulverminkRemaster::Services::SettingsDownload::GlobalDataLabel, this);
                                 });
        global.guard = Guard::LogOnly;
        _steps.push_back(std::move(global));
        StartupStep character =
            Row(4, "LoadDownloadedCharacterSettings", "CharacterSettings could not be loaded from downloadable content",
                [this] {
                    TulverminkRemaster::Services::SettingsDownload::Start<Gameplay::Character::CharacterSettings>(
                        TulverminkRemaster::Services::SettingsDownload::CharacterSettingsLabel, this);
                });
        character.guard = Guard::LogOnly;
        _steps.push_back(std::move(character));
    }
    _steps.push_back(Row(5, "FrameRate", "Could not set target frame rate to 60", [] {
        Engine::Application::SetVSyncCount(0);
        Engine::Application::SetTargetFrameRate(60);
    }));
    {
        StartupStep persist = Pending(6, "Persist");
        persist.action = [this] { Engine::SceneManager::DontDestroyOnLoad(gameObject()); };
        _steps.push_back(std::move(persist));
    }
    _steps.push_back(Row(7, "OnlineAdLoader", "Could not initialize online ad loader", [this] {
        auto* loader = gameObject()->GetComponentInChildren<TulverminkRemaster::Services::OnlineAdLoader>(true);
        if (!loader) throw std::runtime_error("the start-up object has no online ad loader");
        loader->Initialize();
    }));
    _steps.push_back(Row(8, "LoadingPanel", "Could not initialize loading screen controller", [] {
        Find<UI::LoadingPanel>()->Initialize();
    }));
    _steps.push_back(Row(9, "LoadingScreen", "Could not initialize loading screen controller", [] {
        Find<UI::LoadingPanel>()->InitializeScreen(UI::LoadingScreenPanelData::StartScreenPanelData());
    }));
    _steps.push_back(Row(10, "NewRemoteDataApplier", "Could not initialize new remote data applier", [&s] {
        BackendStartupSteps::InitializeNewRemoteDataApplier();
        TulverminkRemaster::Services::NewRemoteDataApplier::SetScenes(&s.accountChange);
        s.accountChangeInstalled = true;
    }));
    _steps.push_back(Row(11, "SceneSwitcher", "Could not initialize scene switcher",
                         [] { Find<TulverminkRemaster::Services::SceneSwitcher>()->Initialize(); }));
    _steps.push_back(Row(12, "PausableTimerManager", "Could not initialize pausable timer manager",
                         [] { Find<TulverminkRemaster::Services::PausableTimerManager>()->Initialize(); }));
    _steps.push_back(Row(13, "SceneTransitionController", "Could not initialize scene transition controller", [] {
        auto* transitions = Find<TulverminkRemaster::Services::SceneTransitionController>();
        transitions->SetSceneIndices(InitSceneBuildIndex, MenuSceneBuildIndex, GameSceneBuildIndex);
        transitions->Initialize();
    }));
    _steps.push_back(Row(14, "UtilitiesMono", "Could not initialize utilities mono",
                         [] { Find<Utilities::UtilitiesMono>()->Initialize(); }));
    _steps.push_back(Row(15, "ScreenPositionReferenceManager", "Could not initialize screen position reference manager",
                         [] { Find<UI::ScreenPositionReferenceManager>()->Initialize(); }));
    {
        // The tables are read at once, so the localization manager's start completes in this frame
        // and the start-up keeps its frame counts.
        StartupStep localization = Row(16, "LocalizationManager", "Could not initialize localization manager", {});
        localization.awaited = []() -> Engine::Task<> {
            Engine::Localization::InitializeNow();
            co_await Find<TulverminkRemaster::Services::LocalizationManager>()->Initialize();
        };
        _steps.push_back(std::move(localization));
    }
    _steps.push_back(Row(17, "LocalPersistentDataManager", "Could not initialize local persistent data manager", [&s] {
        // One store per process: a re-run after an account change reads the record the change just
        // wrote through this same store, never a second reader of a file still being written.
        if (!s.store)
            s.store = std::make_unique<Engine::PreferenceStore>(
                PlayerDataFolder(), std::vector<std::string>{std::string(PersistantKeys::LocalPlayer)});
        s.prefs = std::make_unique<TulverminkRemaster::Services::LocalPersistentDataManager>(*s.store);
        const auto* localization = TulverminkRemaster::Services::LocalizationManager::Instance();
        s.prefs->Initialize(localization ? localization->StartupLocaleCode() : std::string("en"));
        if (Options().skipTutorial) s.prefs->SetTutorialCompleted();
    }));
    _steps.push_back(Row(18, "SelectLocale", "Could not select locale", [&s] {
        auto* localization = TulverminkRemaster::Services::LocalizationManager::Instance();
        if (localization && s.prefs) localization->SelectStoredLocale(*s.prefs);
    }));
    _steps.push_back(Row(19, "GlobalUIManager", "Could not initialize global ui manager", [] {
        // The global canvas is built once; a re-run initialises the one that lives on.
        if (UI::GlobalUIManager* global = UI::GlobalUIManager::Instance()) {
            RegisterGlobalPanelGenerators();
            global->Initialize();
        } else {
            BuildGlobalPanels();
        }
    }));
    _steps.push_back(Row(20, "TaskManager", "Could not initialize task manager", [] {
        using TulverminkRemaster::Services::Tasks::TaskManager;
        // A re-run keeps the asset whose missions are live; it rebuilds them from the store.
        TaskManager* tasks = TaskManager::TryInstance();
        if (!tasks) tasks = TaskManager::LoadAndInitialize().asset;
        else tasks->Initialize();
        if (!tasks) throw std::runtime_error("the mission manager's asset could not be loaded");
    }));
    _steps.push_back(Row(21, "MapManager", "Could not initialize map manager", [] {
        const StartupOptions& options = Options();
        TulverminkRemaster::Services::MapContent::Configure(
            options.dataFolder.empty()
                ? Engine::DataFolder::Resolve(TulverminkRemaster::Services::LocalPersistentDataManager::DataFolderName)
                : options.dataFolder);
        Find<TulverminkRemaster::Services::MapManager>()->Initialize();
    }));
    // The menu's record makers in their order; the money bar's and the user name's come with the
    // global panels at step 19, where they keep their place between main menu and settings, and
    // between delete account and ticket.
    _steps.push_back(Row(22, "MenuPanelDataGenerators", "Cold not initialize panel data generators", [&s] {
        s.useNewPlayerData.reset();
        s.useNewPlayerData.emplace(s.newDataLocalizedStrings);
        s.useNewPlayerData->Initialize();
        s.character.Initialize();
        s.leaderboard.Initialize();
        s.mainMenu.Initialize();
        s.settings.Initialize();
        s.tasks.Initialize();
        s.languageSelect.Initialize();
        s.loginPanel.Initialize();
        s.signInPanel.Initialize();
        s.deleteAccount.Initialize();
        s.ticket.Initialize();
    }));
    _steps.push_back(Row(23, "RunPanelDataGenerators", "Cold not initialize panel data generators", [&s] {
        s.dead.Initialize();
        s.pause.Initialize();
        s.gameplay.Initialize();
        s.continuePanel.Initialize();
        s.heal.Initialize();
    }));
    _steps.push_back(Row(24, "PlayerDataController", "Could not initialize player data controller", [&s] {
        s.player = BackendStartupSteps::InitializePlayerDataController();
    }));
    _steps.push_back(Row(25, "SignInService", "Could not initialize sign in service",
                         [&s] { s.signIn = BackendStartupSteps::InitializeSignInService(); }));
    _steps.push_back(Row(26, "LoginService", "Could not initialize login service",
                         [&s] { s.login = BackendStartupSteps::InitializeLoginService(); }));
    _steps.push_back(Row(27, "AdmobService", "Could not initialize admob service", [&s] {
        // A re-run's service is refused with the single-object error and dropped; the first one
        // keeps its ad and its subscriptions.
        auto fresh = std::make_unique<TulverminkRemaster::Services::AdmobService>();
        fresh->Initialize();
        if (TulverminkRemaster::Services::AdmobService::Instance() == fresh.get()) s.ads = std::move(fresh);
    }));
    _steps.push_back(Row(28, "AudioManager", "Could not initialize audio manager", [this] {
        auto* audio = gameObject()->GetComponentInChildren<TulverminkRemaster::Services::AudioManager>(true);
        if (!audio) throw std::runtime_error("the start-up object has no audio manager");
        audio->Initialize(CreateAudioData());
    }));
    {
        StartupStep ban = Row(29, "UserBanControl", "Could not initialize user ban control", {});
        ban.awaited = [] { return BackendStartupSteps::InitializeUserBanControl(); };
        _steps.push_back(std::move(ban));
    }
    {
        StartupStep splash = Pending(30, "ShowIcons");
        splash.action = [this] {
            UI::LoadingPanel* loading = UI::LoadingPanel::Instance();
            // Without a loading screen there is no splash to wait for.
            if (!loading) return OnLogosShown();
            Engine::Ref<GameInitializer> self(this);
            loading->ShowIcons([self] {
                if (GameInitializer* init = self.Get()) init->OnLogosShown();
            });
        };
        _steps.push_back(std::move(splash));
    }
}

void GameInitializer::OnLogosShown() {
    if (auto* switcher = TulverminkRemaster::Services::SceneSwitcher::Instance()) switcher->SwitchInitToMainMenu();
    const auto* player = TulverminkRemaster::Services::PlayerDataController::Instance();
    if (!player) {
        // Its start-up step failed; without a record there is no user name to ask for.
        Engine::Debug::LogWarning("No player data controller after start-up: the user-name popup is skipped");
        return;
    }
    UI::GlobalUIManager* global = UI::GlobalUIManager::Instance();
    if (global && !player->IsLocalPlayerSetUsername())
        if (UI::SetUserNamePanel* popup = global->GetSetUserNamePanel())
            global->ShowPanelToTop(*popup, UI::SetUserNamePanelData{});
}

namespace {
// The start-up object with its two companions, which persist with it, and, for the first one, the
// services started under it.
GameInitializer* BuildStartupObject(bool withServices) {
    Engine::GameObject* root = Engine::GameObject::Create("GameInitializer");
    root->AddComponent<TulverminkRemaster::Services::AnalyticsInitializer>();
    root->AddComponent<TulverminkRemaster::Services::FacebookAppInitializer>();
    if (withServices) {
        Engine::GameObject* ads = Engine::GameObject::Create("OnlineAdLoader");
        ads->transform()->SetParent(root->transform(), false);
        ads->AddComponent<TulverminkRemaster::Services::OnlineAdLoader>()->SetAdObjectReference(
            Engine::AssetReference{"ads/AdPanel"});
        Engine::GameObject* audio = Engine::GameObject::Create("AudioManager");
        audio->transform()->SetParent(root->transform(), false);
        audio->AddComponent<TulverminkRemaster::Services::AudioManager>();
    }
    return root->AddComponent<GameInitializer>();
}
}  // namespace

GameInitializer* BuildInitScene() {
    using namespace TulverminkRemaster::Services;
    // A reloaded init scene (an account change) finds the services alive under the first start-up
    // object; copies would never be initialised, so only the inert start-up object is made.
    if (GameInitializer::Instance()) return BuildStartupObject(false);
    Engine::GameObject::Create("SceneSwitcher")->AddComponent<SceneSwitcher>();
    Engine::GameObject::Create("SceneTransitionController")->AddComponent<SceneTransitionController>();
    Engine::GameObject::Create("PausableTimerManager")->AddComponent<PausableTimerManager>();
    Engine::GameObject::Create("UtilitiesMono")->AddComponent<Utilities::UtilitiesMono>();
    Engine::GameObject::Create("ScreenPositionReferenceManager")->AddComponent<UI::ScreenPositionReferenceManager>();
    Engine::GameObject::Create("MapManager")->AddComponent<MapManager>();
    Engine::GameObject::Create("LocalizationManager")->AddComponent<LocalizationManager>();
    BuildLoadingPanel(false);
    BuildBanNotice();
    return BuildStartupObject(true);
}

void RegisterScenes() {
    Engine::SceneManager::RegisterScene(InitSceneBuildIndex, "Init", [](Engine::Scene&) { BuildInitScene(); });
    RegisterMenuScene();
    RegisterGameScene();
}

}  // namespace TulverminkRemaster::Scenes
