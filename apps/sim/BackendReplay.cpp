/*
 * Plays a timed script through whole game runs against an in-process fake backend, then prints one
 * JSON line on lost or doubled coins and on whether both sides agree. The entry function loads the
 * script for Replay, whose loop applies the lines that are due and then runs one frame. The fake
 * backend, the simulated time and the counters outlive each SimRun, which is replaced when it ends
 * or on a restart. Run rewards and purchases move _expected, and Print holds both balances against
 * it.
 */
#include "BackendReplay.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Autopilot.h"
#include "BuyType.h"
#include "FakeBackend.h"
#include "Scenes/InitScene.h"
#include "Services/Account/SignInService.h"
#include "Services/Player/PlayerDataController.h"
#include "SimRun.h"
#include "SimScript.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/net/HttpClient.h"

namespace TulverminkRemaster::Sim {

namespace {

constexpr double kDt = 1.0 / 60.0;

using Line = TestSupport::FakeBackend::ScriptLine;

// Counts every error line of the whole replay, across runs.
class Errors : public Engine::ILogSink {
public:
    Errors() { Engine::Debug::AddSink(this); }
    ~Errors() override { Engine::Debug::RemoveSink(this); }
    void Write(Engine::LogLevel level, std::string_view text) override {
        if (level != Engine::LogLevel::Error) return;
        if (++count <= 5) std::fprintf(stderr, "tulvermink-sim: error: %.*s\n", static_cast<int>(text.size()), text.data());
    }
    long count = 0;
};

// Nearest rank, rounded by the 0.5: for p = 0.99, 10 samples give index 9 (9.41 cut) and 100 give
// index 98 (98.51 cut). It sorts its own copy, so the caller's order stays.
double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<std::size_t>(p * static_cast<double>(v.size() - 1) + 0.5))];
}

class Replay {
public:
    Replay(unsigned long long seed, std::string dataDir) : _seed(seed), _dataDir(std::move(dataDir)) {}

    // Status 2 means that the replay could not be carried out; lost coins or a mismatch still
    // return 0 and show in the printed line.
    int Run(const std::vector<Line>& lines) {
        if (!_fake.Start()) {
            std::fprintf(stderr, "tulvermink-sim: the fake backend could not start\n");
            return 2;
        }
        // An event around now, so that runs count for it.
        const std::int64_t now = Engine::Time::UtcNowTicks();
        _fake.SetEvent("replay", now - 86'400 * Engine::Time::TicksPerSecond, now + 7 * 86'400 * Engine::Time::TicksPerSecond);
        if (!StartRun()) return 2;
        // The coins held after the first start are the baseline, so they do not count as doubled.
        _expected = Player()->GetCoin();
        const double end = (lines.empty() ? 0 : lines.back().seconds) + 5;
        std::size_t next = 0;
        std::string error;
        while (_time < end) {
            // Settle moves _time on without applying lines, so several can be overdue here; they
            // are caught up in list order before the next frame.
            while (next < lines.size() && lines[next].seconds <= _time) {
                if (!Apply(lines[next], error)) {
                    std::fprintf(stderr, "tulvermink-sim: line %d: %s\n", lines[next].number, error.c_str());
                    return 2;
                }
                ++next;
            }
            if (!Frame()) return 2;
        }
        // The end: the backend up and healthy, one last restart, and every request done.
        _fake.Up();
        _fake.ClearFaults();
        if (!Restart()) return 2;
        Settle(60.0);
        Print();
        return 0;
    }

private:
    Services::PlayerDataController* Player() const { return Services::PlayerDataController::Instance(); }

    bool StartRun() {
        // Destroys the old run first; assigning the new one directly would have both alive while
        // it is built.
        _run.reset();
        _run = std::make_unique<SimRun>();
        _run->SetBackendUrl(_fake.BaseUrl());
        std::string error;
        // A seed of 1 gives the runs 1, 2, 3 and so on, while the data directory stays the same
        // for all of them.
        if (!_run->Start({_seed + static_cast<unsigned long long>(_runs), _dataDir, false}, error)) {
            std::fprintf(stderr, "tulvermink-sim: %s\n", error.c_str());
            return false;
        }
        ++_runs;
        return true;
    }

    // Unlike the end of a run, this waits for no open request and adds nothing to _expected for
    // the run it breaks off. A pending sign-up is dropped, so its reply is not stored in the next
    // run's player data.
    bool Restart() {
        ++_restarts;
        _signUp.reset();
        return StartRun();
    }

    // One frame, paced to the wall clock while a request is open, so a time-out lasts as long in
    // simulated time as on the wall.
    bool Frame() {
        if (Engine::HttpClient::OpenCount() > 0) Engine::HttpClient::WaitForResults(std::chrono::milliseconds(16));
        SimAction action;
        if (_autopilot && _pilot.Decide(_run->Rig(), action)) _run->Apply(action);
        if (_autopilot && _run->WaitingForContinue()) _run->Apply(SimAction::ContinueAd);
        // The wait above stays out of both figures, and this pump is timed apart from the frame.
        const auto a = std::chrono::steady_clock::now();
        Engine::HttpClient::Pump();
        const auto b = std::chrono::steady_clock::now();
        Engine::Application::RunFrame(static_cast<float>(kDt));
        const auto c = std::chrono::steady_clock::now();
        _maxPump = std::max(_maxPump, std::chrono::duration<double, std::micro>(b - a).count());
        _costs.push_back(std::chrono::duration<double, std::micro>(c - b).count());
        _time += kDt;
        ++_frames;
        FinishSignUp();
        if (_run->Ended()) {
            // The end-of-run panel has credited the run; its steps go out before the next run.
            _expected += _run->Figures().coins;
            Settle(15.0);
            return StartRun();
        }
        return true;
    }

    // Runs frames until 30 in a row begin with no request open, or the wall time is up. One quiet
    // frame is not enough, as another request may follow: one seen after 20 quiet frames puts the
    // count back to 0. Script lines and the autopilot rest meanwhile, and these frames count in
    // _frames but not in _costs.
    void Settle(double wallSeconds) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(wallSeconds);
        for (int idle = 0; idle < 30 && std::chrono::steady_clock::now() < until;) {
            idle = Engine::HttpClient::OpenCount() == 0 ? idle + 1 : 0;
            if (idle == 0) Engine::HttpClient::WaitForResults(std::chrono::milliseconds(16));
            Engine::Application::RunFrame(static_cast<float>(kDt));
            _time += kDt;
            ++_frames;
            FinishSignUp();
        }
    }

    void FinishSignUp() {
        if (!_signUp || !_signUp->IsCompleted()) return;
        const Services::Data::SignInResData reply = _signUp->Result();
        // The reply was copied out first; clearing the task here means that success and failure
        // alike are handled once.
        _signUp.reset();
        if (reply.ErrorComm()) {
            Engine::Debug::LogWarning("The replay's sign-up failed");
            return;
        }
        // As the sign-up panel does: the token and the user name are stored.
        Player()->SetToken(reply.Token());
        Player()->SetUsername(_username);
    }

    // Tries the replay's own actions, then the backend's, then a single game action. A known word
    // with a wrong argument falls through: "autopilot maybe" ends as unknown action "autopilot".
    // False, with the reason in error, stops the replay.
    bool Apply(const Line& line, std::string& error) {
        const auto& w = line.words;
        const std::string& action = w[0];
        if (action == "autopilot" && w.size() == 2 && (w[1] == "on" || w[1] == "off")) {
            _autopilot = w[1] == "on";
        } else if (action == "signup" && w.size() == 1) {
            Services::SignInService* service = Scenes::GameInitializer::Instance() ? Scenes::GameInitializer::Instance()->SignIn() : nullptr;
            if (!service) return (error = "no sign-up service", false);
            _username = "sim-" + std::to_string(++_signUps);
            // This just starts the request; FinishSignUp picks up the reply after a frame. A
            // second signup before then replaces both the task and the name.
            _signUp = std::make_unique<Engine::Task<Services::Data::SignInResData>>(
                service->SignInNormal(_username + "@sim.test", "sim-password", _username, {}, 5));
        } else if (action == "buy" && (w.size() == 2 || w.size() == 3)) {
            const int id = std::atoi(w[1].c_str());
            const int price = w.size() == 3 ? std::atoi(w[2].c_str()) : 100;
            // As the shop panel does: the balance is checked, paid, then the item is added.
            const int balance = Player()->GetAmountOfMoneyByType(BuyType::Coin);
            // With 250 coins and a price of 100 the balance becomes 150 and _expected drops by
            // 100. With 80 nothing is bought and the script goes on; _expected stays put, so no
            // loss is reported.
            if (balance >= price) {
                Player()->SetMoneyByType(BuyType::Coin, balance - price);
                Player()->AddNonConsumablePurchasedItemID(static_cast<NonConsumableItemID>(id));
                // A character bought becomes the current one.
                if (id >= static_cast<int>(NonConsumableItemID::Tulvermink_Default) &&
                    id <= static_cast<int>(NonConsumableItemID::Vega_Heart))
                    Player()->SelectCharacter(static_cast<NonConsumableItemID>(id));
                _expected -= price;
                ++_purchases;
            }
        } else if (action == "select-map" && w.size() == 2) {
            Player()->SelectMap(static_cast<NonConsumableItemID>(std::atoi(w[1].c_str())));
        } else if (action == "restart" && w.size() == 1) {
            if (!Restart()) return (error = "the restart failed", false);
        } else if (action == "down" || action == "up" || action == "fault") {
            return _fake.ApplyScriptAction(w, error);
        } else {
            // A 0 is put in front as the step's time, to borrow SimScript's parser for one word;
            // the step is then applied at once.
            SimScript one;
            if (w.size() != 1 || !SimScript::Parse("0 " + action, one, error) || one.steps.empty())
                return (error = "unknown action \"" + action + "\"", false);
            _run->Apply(one.steps[0].action);
        }
        return true;
    }

    void Print() {
        const Services::Data::PlayerData local = Player()->GetPlayerData();

        // The backend's side is found by the stored token. With no match its coins count as 0 and
        // converged stays false, so an expected 300 adds 300 to coins_lost.
        const auto account = _fake.FindAccount(local.Token());
        const int backendCoins = account ? account->user.value("coin", 0) : 0;
        bool converged = account.has_value();
        if (account) {
            const auto& u = account->user;
            std::vector<int> owned;
            for (auto id : local.PurchasedNonConsumableItems()) owned.push_back(static_cast<int>(id));
            // A missing number reads as -1 and so does not pass for a real 0. The owned items are
            // compared as JSON arrays, so their order matters too.
            converged = u.value("coin", -1) == local.Coin() && u.value("gem", -1) == local.Gem() &&
                        u.value("version", -1) == local.Version() &&
                        u.value("selectedCharacter", -1) == static_cast<int>(local.SelectedCharacter()) &&
                        u["purchasedNonConsumableItems"] == nlohmann::json(owned) &&
                        u["allTimeHighScoreRes"].value("score", -1) == local.AllTimeScoreData().Score() &&
                        u["weeklyHighScoreRes"].value("score", -1) == local.WeeklyScoreData().Score();
        }
        // Each side is judged by itself, so a surplus on one cannot hide a shortfall on the other:
        // 500 expected, 450 local and 550 on the backend give 50 lost and 50 doubled.
        const long lost = std::max(0L, _expected - local.Coin()) + std::max(0L, _expected - backendCoins);
        const long doubled = std::max(0L, local.Coin() - _expected) + std::max(0L, backendCoins - _expected);
        std::map<std::string, int> requests;
        for (const auto& r : _fake.Requests()) ++requests[r.path];
        const auto object = [](const std::map<std::string, int>& m) {
            std::string out = "{";
            for (const auto& [k, v] : m) out += (out.size() > 1 ? ", \"" : "\"") + k + "\": " + std::to_string(v);
            return out + "}";
        };
        std::printf(
            "{\"frames\": %ld, \"simulated_seconds\": %.3f, \"runs\": %d, \"purchases\": %d, \"requests\": %s, "
            "\"faults\": %s, \"restarts\": %d, \"coins_expected\": %ld, \"coins_local\": %d, \"coins_backend\": %d, "
            "\"coins_lost\": %ld, \"coins_doubled\": %ld, \"converged\": %s, "
            "\"frame_cost_us\": {\"p99\": %.1f, \"max\": %.1f}, \"max_network_pump_us\": %.1f, \"errors\": %ld}\n",
            _frames, _time, _runs, _purchases, object(requests).c_str(), object(_fake.FaultCounts()).c_str(), _restarts,
            _expected, local.Coin(), backendCoins, lost, doubled, converged ? "true" : "false",
            Percentile(_costs, 0.99), _costs.empty() ? 0.0 : *std::max_element(_costs.begin(), _costs.end()), _maxPump,
            _errors.count);
    }

    unsigned long long _seed;
    std::string _dataDir;
    // Declared before the backend and the run, so it is destroyed after them and still receives
    // errors logged during their teardown.
    Errors _errors;
    TestSupport::FakeBackend _fake;
    std::unique_ptr<SimRun> _run;
    Autopilot _pilot;
    bool _autopilot = false;
    std::unique_ptr<Engine::Task<Services::Data::SignInResData>> _signUp;
    std::string _username;
    int _signUps = 0;
    int _runs = 0;
    int _restarts = 0;
    int _purchases = 0;
    long _expected = 0;
    long _frames = 0;
    double _time = 0;
    double _maxPump = 0;
    std::vector<double> _costs;
};

}  // namespace

// Returns no value unless --backend-script names a script; arguments it does not know are passed
// over without an error.
std::optional<int> RunBackendReplayIfAsked(int argc, char** argv) {
    std::string script, dataDir;
    unsigned long long seed = 1;
    bool asked = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--backend-script" && i + 1 < argc) {
            script = argv[++i];
            asked = true;
        } else if (a == "--data-dir" && i + 1 < argc) {
            dataDir = argv[++i];
        } else if (a == "--seed" && i + 1 < argc) {
            seed = std::strtoull(argv[++i], nullptr, 10);
        }
    }
    if (!asked) return std::nullopt;
    std::vector<Line> lines;
    std::string error;
    if (!TestSupport::FakeBackend::LoadScript(script, lines, error)) {
        std::fprintf(stderr, "tulvermink-sim: %s\n", error.c_str());
        return 2;
    }
    Replay replay(seed, dataDir);
    const int status = replay.Run(lines);
    // The replay is still in scope, so the client shuts down before the last run and the fake
    // backend are destroyed.
    Engine::HttpClient::Shutdown();
    return status;
}

}  // namespace TulverminkRemaster::Sim
