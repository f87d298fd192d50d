/*
 * Tests the rules of HttpClient without a network, using a transport that records requests and
 * plays back scripted replies. A test queues a reply with its delay in frames, starts a request,
 * steps frames and compares the result with the frame on which it arrived. Both the client and the
 * transport count open transfers, which shows whether an ended one was really let go.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "EngineTest.h"
#include "engine/core/GameObject.h"
#include "engine/net/HttpClient.h"
#include "engine/net/ScriptedTransport.h"
#include "engine/task/CancellationSource.h"
#include "engine/task/Routines.h"
#include "engine/core/Component.h"
#include "engine/core/Time.h"

namespace {

using Engine::HttpClient;
using Engine::HttpMethod;
using Engine::HttpOutcome;
using Engine::HttpRequest;
using Engine::HttpResult;
using Engine::ScriptedTransport;

class ScriptedHttp : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto t = std::make_unique<ScriptedTransport>();
        // HttpClient takes ownership below, so this plain pointer is only for scripting and
        // inspection and is valid while that transport stays installed.
        transport = t.get();
        HttpClient::SetTransport(std::move(t));
    }

    static HttpRequest Post(std::string url, std::string body, int timeout = 5) {
        HttpRequest r;
        r.method = HttpMethod::Post;
        r.url = std::move(url);
        r.body = std::move(body);
        r.timeoutSeconds = timeout;
        return r;
    }

    ScriptedTransport* transport = nullptr;
};

// The parameters are taken by value because a coroutine can outlive its caller's locals. Both
// outputs are written only after the await, so a frame that is still -1 means the coroutine never
// resumed.
Engine::Task<void> SendInto(HttpRequest request, std::shared_ptr<HttpResult> out, std::shared_ptr<int> frame) {
    HttpResult r = co_await HttpClient::Send(std::move(request));
    *frame = static_cast<int>(Engine::Time::frameCount());
    *out = std::move(r);
}

TEST_F(ScriptedHttp, RecordsWhenSendReturnsAndResumesOnTheScriptedFrame) {
    // The braces hold the delay in frames, the outcome, the status and the body.
    transport->AddReply("https://b.test/api/setcoins", {3, HttpOutcome::Completed, 200, R"({"success":true})"});
    auto result = std::make_shared<HttpResult>();
    auto frame = std::make_shared<int>(-1);
    Step();
    const int start = static_cast<int>(Engine::Time::frameCount());
    Engine::Task<void> task = SendInto(Post("https://b.test/api/setcoins", R"({"coin":5})"), result, frame);
    // In flight when the call returns.
    ASSERT_EQ(transport->Requests().size(), 1u);
    const auto& rec = transport->Requests()[0];
    EXPECT_EQ(rec.body, R"({"coin":5})");
    EXPECT_EQ(rec.contentType, "application/json");
    EXPECT_EQ(rec.timeoutSeconds, 5);
    EXPECT_EQ(HttpClient::OpenCount(), 1u);
    // One step more than the reply needs; the recorded frame, start + 3, proves that it did not
    // come later.
    Step(4);
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_EQ(*frame, start + 3);
    EXPECT_EQ(result->outcome, HttpOutcome::Completed);
    EXPECT_EQ(result->text, R"({"success":true})");
    EXPECT_EQ(HttpClient::OpenCount(), 0u);
}

TEST_F(ScriptedHttp, GetHasNoBodyNorContentType) {
    HttpRequest r;
    r.url = "https://b.test/api/event";
    Engine::Task<HttpResult> t = HttpClient::Send(std::move(r));
    // No reply is scripted, since the request is recorded as soon as Send returns and that record
    // is all this test looks at.
    ASSERT_EQ(transport->Requests().size(), 1u);
    EXPECT_EQ(transport->Requests()[0].method, HttpMethod::Get);
    EXPECT_TRUE(transport->Requests()[0].body.empty());
    EXPECT_TRUE(transport->Requests()[0].contentType.empty());
    // A request without a timeout reaches the transport without one; no default is filled in on
    // the way.
    EXPECT_FALSE(transport->Requests()[0].timeoutSeconds.has_value());
}

TEST_F(ScriptedHttp, RefusedAddressEndsAtOnceWithOneWarningAndNoRequest) {
    // The same address is refused three times without a single Step, and the three refusals
    // together log one warning.
    for (int i = 0; i < 3; ++i) {
        Engine::Task<HttpResult> t = HttpClient::Send(Post("http://b.test/api/setcoins", "{}"));
        ASSERT_TRUE(t.IsCompleted());
        EXPECT_EQ(t.Result().outcome, HttpOutcome::Refused);
        EXPECT_EQ(t.IsCompleted(), true);
    }
    EXPECT_TRUE(transport->Requests().empty());
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 1);
}

TEST_F(ScriptedHttp, CancelEndsInTheNextTaskPhaseAndALateReplyIsDropped) {
    Engine::CancellationSource cancel;
    HttpRequest r = Post("https://b.test/api/setgems", "{}");
    r.token = cancel.Token();
    auto result = std::make_shared<HttpResult>();
    auto frame = std::make_shared<int>(-1);
    Engine::Task<void> task = SendInto(std::move(r), result, frame);
    Step();
    // Cancelling happens between frames and the awaiting coroutine sees it in the following one,
    // hence cancelledIn + 1.
    cancel.Cancel();
    const int cancelledIn = static_cast<int>(Engine::Time::frameCount());
    Step();
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_EQ(result->outcome, HttpOutcome::Cancelled);
    EXPECT_EQ(*frame, cancelledIn + 1);
    EXPECT_EQ(transport->OpenCount(), 0u);
    // A reply scripted afterwards finds nothing to answer.
    transport->AddReply({}, {1, HttpOutcome::Completed, 200, "{}"});
    // Enough frames for a one-frame reply to arrive, so an unchanged outcome shows that it was
    // dropped.
    Step(2);
    EXPECT_EQ(result->outcome, HttpOutcome::Cancelled);
}

// An empty component that serves as the owner a routine is started on.
struct Sender : Engine::Component {};

TEST_F(ScriptedHttp, DroppingTheAwaitingRoutineCancelsItsTransfer) {
    Engine::GameObject* owner = Engine::GameObject::Create("Owner");
    auto* sender = owner->AddComponent<Sender>();
    auto result = std::make_shared<HttpResult>();
    auto frame = std::make_shared<int>(-1);
    // The lambda captures by reference, but SendInto copies the shared pointers, so the running
    // coroutine holds its own.
    Engine::Routines::Start(*sender, [&] { return SendInto(Post("https://b.test/api/x", "{}"), result, frame); });
    Step();
    ASSERT_EQ(transport->OpenCount(), 1u);
    // Destroying the owner drops its routine while it waits in Send. The transfer must then close
    // in the transport and in the client, and the frame stays -1 because nothing resumed.
    Engine::Destroy(owner);
    Step(2);
    EXPECT_EQ(transport->OpenCount(), 0u);
    EXPECT_EQ(HttpClient::OpenCount(), 0u);
    EXPECT_EQ(*frame, -1);
}

// Collects streamed bytes and sees the end on the thread that ran the transfer.
struct CollectingSink : Engine::IHttpBodySink {
    std::string bytes;
    // Counts the Finish calls, so the test can tell that each kind of end reports exactly once.
    int finished = 0;
    bool Write(const char* data, std::size_t n) override {
        bytes.append(data, n);
        return true;
    }
    // The sink has the last word on the outcome: a transfer that completed with status 200 but
    // brought other bytes is turned into Cut. A 404 is left as Completed, because its status
    // already tells that there is no content.
    void Finish(HttpResult& result) override {
        ++finished;
        if (result.outcome == HttpOutcome::Completed && result.status == 200 && bytes != "0123456789") result.outcome = HttpOutcome::Cut;
    }
};

TEST_F(ScriptedHttp, StreamsIntoASinkWithCountersAndEachEnd) {
    struct Row {
        ScriptedTransport::StreamEnd end;
        HttpOutcome outcome;
        long status;
        std::int64_t received;
    };
    const Row rows[] = {
        {ScriptedTransport::StreamEnd::Success, HttpOutcome::Completed, 200, 10},
        {ScriptedTransport::StreamEnd::NotFound, HttpOutcome::Completed, 404, 0},
        {ScriptedTransport::StreamEnd::ShortBody, HttpOutcome::Cut, 200, 5},
        {ScriptedTransport::StreamEnd::WrongBytes, HttpOutcome::Cut, 200, 10},  // the sink's end check
    };
    for (const Row& row : rows) {
        // Ten bytes at four per frame arrive as 4, 8 and 10, so the first step leaves the transfer
        // open and the three steps after it are enough to end it.
        transport->AddStream("https://b.test/p.pack", "0123456789", 4, row.end);
        auto sink = std::make_shared<CollectingSink>();
        HttpRequest r;
        r.url = "https://b.test/p.pack";
        r.sink = sink;
        r.options.failOnError = true;
        r.options.stallLimitInsteadOfTimeout = true;
        std::shared_ptr<Engine::HttpTransfer> t = HttpClient::Start(std::move(r));
        Step();
        if (row.end == ScriptedTransport::StreamEnd::Success) {
            EXPECT_EQ(t->BytesReceived(), 4);
            EXPECT_EQ(t->BytesExpected(), 10);
            EXPECT_FALSE(t->IsDone());
        }
        Step(3);
        ASSERT_TRUE(t->IsDone());
        EXPECT_EQ(sink->bytes.size(), static_cast<std::size_t>(row.received));
        EXPECT_EQ(t->Result().outcome, row.outcome);
        EXPECT_EQ(t->Result().status, row.status);
        EXPECT_EQ(t->BytesReceived(), row.received);
        EXPECT_EQ(sink->finished, 1);
        // The bytes went to the sink, so the result carries no text, whichever way the transfer
        // ended.
        EXPECT_TRUE(t->Result().text.empty());
    }
}

TEST_F(ScriptedHttp, BodyCapCanBeRaisedPerTransfer) {
    // One byte over the default cap, so the unchanged request must fail. The other request's cap
    // is exactly this size, which shows that a body equal to the cap is accepted.
    const std::string big(Engine::HttpTransferOptions::DefaultBodyCap + 1, 'x');
    transport->AddReply({}, {1, HttpOutcome::Completed, 200, big});
    transport->AddReply({}, {1, HttpOutcome::Completed, 200, big});
    HttpRequest small;
    small.url = "https://b.test/a";
    // Copied here because small is moved from when the first transfer starts.
    HttpRequest raised = small;
    raised.options.maxBodyBytes = static_cast<std::int64_t>(big.size());
    auto a = HttpClient::Start(std::move(small));
    auto b = HttpClient::Start(std::move(raised));
    Step(2);
    EXPECT_EQ(a->Result().outcome, HttpOutcome::TooLarge);
    EXPECT_EQ(b->Result().outcome, HttpOutcome::Completed);
    EXPECT_EQ(b->Result().text.size(), big.size());
}

TEST_F(ScriptedHttp, ShutdownCancelsEverythingAndTheNextRequestRuns) {
    auto a = HttpClient::Start(Post("https://b.test/a", "{}"));
    // Open transfers end inside this call, with no Step needed. The transport stays installed, so
    // the request below can still be answered through it.
    HttpClient::Shutdown();
    EXPECT_TRUE(a->IsDone());
    EXPECT_EQ(a->Result().outcome, HttpOutcome::Cancelled);
    transport->AddReply({}, {1, HttpOutcome::Completed, 200, "{}"});
    auto b = HttpClient::Start(Post("https://b.test/b", "{}"));
    Step(2);
    EXPECT_EQ(b->Result().outcome, HttpOutcome::Completed);
}

}  // namespace
