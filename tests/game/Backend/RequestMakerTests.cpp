/*
 * Pins down what RequestMaker sends and which replies it turns into a record. Requests go to the
 * scripted transport, which keeps them for inspection and answers as told; a reply that is not
 * accepted comes back as an empty optional. The backend address has tests of its own, because a
 * refused address must stop a request before it reaches the transport.
 */
#include <gtest/gtest.h>

#include "BackendTestFixture.h"
#include "Services/Player/Data/Requests/SetHighScoreReqData.h"
#include "Services/Player/Data/Requests/SetUserReqData.h"
#include "Services/Player/Data/Requests/TokenReqData.h"
#include "Services/Player/Data/Responses/SuccessResData.h"
#include "Services/RequestMaker.h"

namespace BackendTests {
namespace {

using Data::SuccessResData;

class RequestMakerTest : public ScriptedBackendTest {};

TEST_F(RequestMakerTest, OnlyACompleteReadable200IsARecord) {
    struct Row {
        const char* name;
        HttpOutcome outcome;
        long status;
        const char* text;
        bool record;
    };
    // Every row but the first must give no value. The 201, 302 and 500 rows carry the very body
    // that is accepted with 200, and the wrong-types row is valid JSON whose success is a string
    // where a bool is expected.
    const Row rows[] = {
        {"200 json", HttpOutcome::Completed, 200, R"({"success":true})", true},
        {"200 not json", HttpOutcome::Completed, 200, "<html>", false},
        {"200 empty", HttpOutcome::Completed, 200, "", false},
        {"200 wrong types", HttpOutcome::Completed, 200, R"({"success":"true"})", false},
        {"201", HttpOutcome::Completed, 201, R"({"success":true})", false},
        {"204", HttpOutcome::Completed, 204, "", false},
        {"302", HttpOutcome::Completed, 302, R"({"success":true})", false},
        {"500 json", HttpOutcome::Completed, 500, R"({"success":true})", false},
        {"cut", HttpOutcome::Cut, 200, "", false},
        {"too large", HttpOutcome::TooLarge, 200, "", false},
        {"refused port", HttpOutcome::NoStatus, 0, "", false},
        {"timed out", HttpOutcome::TimedOut, 0, "", false},
    };
    for (const Row& row : rows) {
        Reply("setcoins", row.status, row.text, 1, row.outcome);
        Data::TokenReqData req;
        auto task = RequestMaker::MakeRequest<SuccessResData>(BackendSettings::SetCoinURL(), req, 5);
        Step(2);
        // A failed request completes its task as well, so a caller tells failure by the empty
        // optional.
        ASSERT_TRUE(task.IsCompleted()) << row.name;
        EXPECT_EQ(task.Result().has_value(), row.record) << row.name;
    }
}

TEST_F(RequestMakerTest, BodiesAreByteExactAndGetsCarryNone) {
    Data::SetHighScoreReqData score;
    score.SetScore(120);
    score.SetDate(Engine::DateTime::FromTicks(5));
    score.SetCollectedCoin(3);
    score.SetCollectedGem(1);
    score.SetMovements(9);
    score.SetToken("tok-1");
    auto a = RequestMaker::MakeRequest<SuccessResData>(BackendSettings::SetHighScoreURL(), score, 5);
    Data::TokenReqData token;
    token.SetToken("tok-1");
    auto b = RequestMaker::MakeRequest<SuccessResData>(BackendSettings::GetPlayerDataURL(), token, 2);
    Data::SetUserReqData user;
    auto c = RequestMaker::MakeRequest<SuccessResData>(BackendSettings::SetPlayerDataURL(), user, 5);
    auto d = RequestMaker::MakeGetRequest<SuccessResData>(BackendSettings::GetEventDataUrl(), 5);
    // No frame has been stepped: the four requests are recorded as they are made, in call order.
    const auto& r = transport->Requests();
    ASSERT_EQ(r.size(), 4u);
    // Compared as text, so key order and spacing count too; the date goes out as its plain tick
    // count, 5.
    EXPECT_EQ(r[0].body,
              R"({"score":120,"date":5,"collectedCoins":3,"collectedGems":1,"movements":9,"token":"tok-1"})");
    EXPECT_EQ(r[1].body, R"({"token":"tok-1"})");
    EXPECT_EQ(r[1].timeoutSeconds, 2);
    // The map's key is absent altogether, not sent with an empty value.
    EXPECT_EQ(r[2].body.find("selectedMap"), std::string::npos);
    EXPECT_EQ(r[3].method, Engine::HttpMethod::Get);
    EXPECT_TRUE(r[3].body.empty());
    EXPECT_TRUE(r[3].contentType.empty());
}

TEST(BackendSettingsFile, TheShippedAddressIsEmptyOrPassesThePolicy) {
    // There is no fixture here, so the test silences the console and resets the application
    // itself, before the load and again at the end, to leave no settings behind for the next test.
    Engine::Debug::SetConsoleEnabled(false);
    Engine::Application::ResetForTests();
    const auto loaded = BackendSettings::LoadAndInitialize();
    ASSERT_TRUE(loaded);
    const std::string url = BackendSettings::BackendURL();
    EXPECT_TRUE(url.empty() || BackendSettings::IsUsable()) << url;
    Engine::Application::ResetForTests();
}

class AddressCheck : public ScriptedBackendTest {};

TEST_F(AddressCheck, ARefusedAddressRefusesEveryRequestWithOneWarning) {
    // Refused in turn: no address, plain http, a user name and password inside the address, and a
    // path without its closing slash. One message has to stand for both requests made below.
    for (const char* url : {"", "http://backend.test/api/", "https://u:p@backend.test/api/", "https://backend.test/api"}) {
        log.Clear();
        RegisterBackend(url);
        EXPECT_FALSE(BackendSettings::IsUsable()) << url;
        Data::TokenReqData req;
        auto a = RequestMaker::MakeRequest<SuccessResData>(BackendSettings::SetCoinURL(), req, 5);
        auto b = RequestMaker::MakeGetRequest<SuccessResData>(BackendSettings::GetEventDataUrl(), 5);
        // Refused requests complete within the call, with no frame stepped.
        ASSERT_TRUE(a.IsCompleted() && b.IsCompleted());
        EXPECT_FALSE(a.Result().has_value());
        // The shipped empty address is how the game runs offline: said once, not warned of.
        const bool offline = std::string(url).empty();
        EXPECT_EQ(log.Count(Engine::LogLevel::Warning), offline ? 0 : 1) << url;
        EXPECT_EQ(log.Count(Engine::LogLevel::Log), offline ? 1 : 0) << url;
        EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0);
    }
    EXPECT_TRUE(transport->Requests().empty());
}

}  // namespace
}  // namespace BackendTests
