#include <memory>

#include "CoinsFixture.h"

using namespace CoinsTests;
using TulverminkRemaster::BuyType;
using TulverminkRemaster::Services::MoneyProvider;
using TulverminkRemaster::Services::ObjectProvider;

namespace {

TEST_F(CoinsTest, TheMoneyProviderIsAlsoThePoolOfMoney) {
    EXPECT_EQ(MoneyProvider::Instance(), &provider);
    EXPECT_EQ(ObjectProvider<Money>::Instance(), &provider);
    {
        // The next run's provider takes over, and none is left once it is gone.
        MoneyProvider next;
        next.Initialize();
        EXPECT_EQ(MoneyProvider::Instance(), &next);
        EXPECT_EQ(ObjectProvider<Money>::Instance(), &next);
    }
    EXPECT_EQ(MoneyProvider::Instance(), nullptr);
    EXPECT_EQ(ObjectProvider<Money>::Instance(), nullptr);
}

TEST_F(CoinsTest, GetMoneyRefAnswersTheFirstPooledTemplateOfTheType) {
    const Engine::Template& coin = LoadTemplate("Coin.json");
    const Engine::Template& secondCoin = LoadTemplate("Coin.json", "templates/coins/CoinB.json");
    const Engine::Template& gem = LoadTemplate("Gem.json");
    // Loaded is not enough: only templates with a pool count.
    EXPECT_EQ(provider.GetMoneyRef(BuyType::Coin), nullptr);
    EXPECT_EQ(provider.GetMoneyRef(BuyType::Gem), nullptr);

    provider.CreateObjectPool(secondCoin);
    provider.CreateObjectPool(coin);
    EXPECT_EQ(provider.GetMoneyRef(BuyType::Coin), &secondCoin);
    EXPECT_EQ(provider.GetMoneyRef(BuyType::Gem), nullptr);
    provider.CreateObjectPool(gem);
    EXPECT_EQ(provider.GetMoneyRef(BuyType::Gem), &gem);
    EXPECT_EQ(provider.GetMoneyRef(BuyType::Coin), &secondCoin);

    // A new run's pools start over.
    provider.Initialize();
    EXPECT_EQ(provider.GetMoneyRef(BuyType::Coin), nullptr);
}

}  // namespace
