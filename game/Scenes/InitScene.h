#pragma once
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/task/Task.h"

namespace TulverminkRemaster::Services {
class AdmobService;
struct AudioManagerData;
class LoginService;
class PlayerDataController;
class SignInService;
}  // namespace TulverminkRemaster::Services

namespace TulverminkRemaster::Scenes {

// How the process starts the game: the player data folder (empty: the player's own), and whether
// to store the tutorial as done first (tools that drive whole runs).
struct StartupOptions {
    std::filesystem::path dataFolder;
    bool skipTutorial = false;
};

// One step of the start-up sequence: a row with its number, a name, what it does and how a
// failure is reported. Awaited steps resume the sequence when their task ends.
struct StartupStep {
    enum class Guard {
        None,        // not guarded: a failure ends the sequence
        OneReport,   // the caught error is reported
        TwoReports,  // the step's text, then the caught error
        LogOnly,     // a line is logged, nothing reported
    };
    int number = 0;
    std::string name;
    Guard guard = Guard::TwoReports;
    std::string failureText;
    std::function<void()> action;
    std::function<Engine::Task<>()> awaited;
};

// The init scene's start-up object: when it first starts it runs the start steps, then the
// sequence of StartupSteps() in order, one guard per step, ending on the splash, whose callback
// switches to the menu. It owns the process-wide services that are not scene components (the
// store, the player record, the ads, the live record makers) and lives for the process.
class GameInitializer : public Engine::Component {
public:
    GameInitializer();
    ~GameInitializer() override;

    static GameInitializer* Instance() { return _instance.Get(); }
    static void SetOptions(StartupOptions options);

    void Start() override;
    // Runs the sequence; called while a sequence runs, it starts none and gives a task that ends
    // with the running one, with its outcome, so no service is initialised twice over.
    Engine::Task<> Initialize();
    // How long an awaited step may take, in unscaled seconds, before it counts as failed.
    static constexpr double AwaitedStepTimeoutSeconds = 20.0;

    // The sequence's rows; a step can be replaced or added (kept in number order) before Start.
    std::vector<StartupStep>& Steps() { return _steps; }
    void SetStep(StartupStep step);
    // True once the sequence reached its last step.
    bool Completed() const { return _completed; }

    Services::PlayerDataController* Player() const;
    Services::AdmobService* Ads() const;
    Services::SignInService* SignIn() const;
    Services::LoginService* Login() const;
    // The player's stored sound switches and volumes, for the audio manager.
    Services::AudioManagerData CreateAudioData() const;

private:
    void BuildSteps();
    void OnLogosShown();
    Engine::Task<> RunSequence();
    Engine::Task<> FollowRunningSequence(int run);

    static inline Engine::Ref<GameInitializer> _instance;
    std::vector<StartupStep> _steps;
    bool _completed = false;
    bool _running = false;
    int _runsStarted = 0;
    int _runsEnded = 0;
    std::exception_ptr _lastRunFailure;
    struct Services;
    std::unique_ptr<Services> _services;
};

// Builds the init scene in the active scene: the start-up object and the persistent service
// objects it initialises, and the loading screen.
GameInitializer* BuildInitScene();

// Registers the three scenes: init (0), menu (1) and game (2).
void RegisterScenes();

}  // namespace TulverminkRemaster::Scenes
