/*
 * Gives coin tests a running engine, a coin provider and short ways to load templates, build spawn
 * records and measure rotation. The usual path is Pooled to load a template and make its pool,
 * Record to describe a row, a spawner to place it, then Coins to get at the spawned coins. SetUp
 * has to finish first, since pools are made through the provider it initializes.
 */
#pragma once
#include <cmath>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "EngineTest.h"
#include "Gameplay/Character/CharacterSettings.h"
#include "General/ObjectInstantiater.h"
#include "GlobalData.h"
#include "GlobalStaticData.h"
#include "InGameLevelGeneration/Money.h"
#include "InGameLevelGeneration/MoneyDataSpawner.h"
#include "InGameLevelGeneration/MoneyManager.h"
#include "InGameLevelGeneration/TrackComponents.h"
#include "Services/ObjectPooling/MoneyProvider.h"
#include "engine/content/TemplateRegistry.h"
#include "engine/core/Transform.h"

namespace CoinsTests {

using TulverminkRemaster::InGameLevelGeneration::Money;
using TulverminkRemaster::InGameLevelGeneration::MoneyDataSpawner;
using TulverminkRemaster::InGameLevelGeneration::MoneyManager;
using TulverminkRemaster::InGameLevelGeneration::MoneySpawnData;

// Where a returned coin is expected to stand; tests compare positions with it exactly.
inline const Engine::Vector3 kPark{0, -100, -10000};

// Coin templates, pools and the settings a coin row reads, fresh for every test.
class CoinsTest : public TestSupport::EngineTest {
protected:
    // The engine's own set-up comes first because the rest registers components and loads data
    // into it. A failed ASSERT leaves only this function, so a derived SetUp still runs on after
    // its call to this one.
    void SetUp() override {
        EngineTest::SetUp();
        TulverminkRemaster::InGameLevelGeneration::RegisterMoneyComponents();
        ASSERT_TRUE(TulverminkRemaster::General::ObjectInstantiater::LoadAndInitialize("{}", "instantiater"));
        ASSERT_TRUE(TulverminkRemaster::GlobalStaticData::LoadAndInitialize("{}", "static"));  // cells of 5
        provider.Initialize();
    }

    // A template from tests/fixtures/track/coins, kept under `path` (by default templates/coins/<name>).
    static const Engine::Template& LoadTemplate(const std::string& name, std::string path = "") {
        // Both failures below throw because the function returns a reference and has no empty
        // answer to give.
        const std::string file = std::string(TULVERMINK_TEST_FIXTURES_DIR) + "/track/coins/" + name;
        std::ifstream in(file);
        if (!in) throw std::runtime_error("missing fixture " + file);
        std::stringstream text;
        text << in.rdbuf();
        // The path, not the file name, is what the registry is given, so one fixture file loaded
        // under two paths yields two distinct templates.
        const Engine::Template* t = Engine::TemplateRegistry::LoadText(path.empty() ? "templates/coins/" + name : path, text.str());
        if (!t) throw std::runtime_error("fixture template failed to load: " + file);
        return *t;
    }

    // The coin template with its pool made.
    const Engine::Template& Pooled(const std::string& name) {
        const Engine::Template& t = LoadTemplate(name);
        provider.CreateObjectPool(t);
        return t;
    }

    // The record stores the template's address, so the template has to outlive the record and
    // whatever is spawned from it.
    static MoneySpawnData Record(const Engine::Template& t, Engine::Vector3 localPosition, int lineerAmount = 0,
                                 bool isPolynomial = false) {
        MoneySpawnData data;
        data.TemplateReference = &t;
        data.LocalPosition = localPosition;
        data.LineerAmount = lineerAmount;
        data.IsPolynomial = isPolynomial;
        return data;
    }

    std::size_t Parked(const Engine::Template& t) const { return provider.ObjectPool().at(&t).size(); }

    // Copies plain pointers out of the manager's references, so the list still names the coins
    // after the manager has let go of them.
    static std::vector<Money*> Coins(const MoneyManager& manager) {
        std::vector<Money*> coins;
        for (const Engine::Ref<Money>& coin : manager.SpawnedObjects()) coins.push_back(coin.Get());
        return coins;
    }

    // How far the coin's visuals are turned about their up axis, in [0, 360).
    static float Yaw(const Money* coin) {
        const float y = coin->Visuals()->localEulerAngles().y;
        // Rounding down also brings negative angles into range: -90 / 360 rounds down to -1,
        // giving -90 + 360 = 270.
        return y - 360.0f * std::floor(y / 360.0f);
    }
    // The gap from `b` to `a` in degrees, wrapped into (-180, 180].
    static float AngleGap(float a, float b) {
        // The remainder keeps the sign of a - b, so both ends need a correction: 350 against 10
        // gives 340 and then -20, while 10 against 350 gives -340 and then 20.
        float d = std::fmod(a - b, 360.0f);
        if (d > 180) d -= 360;
        if (d <= -180) d += 360;
        return d;
    }

    TulverminkRemaster::Services::MoneyProvider provider;
};

}  // namespace CoinsTests
