/*
 * Runs the curl transport against an httplib server on the loopback address and checks how each
 * way a transfer can go is reported. The handlers run on the server's threads while the test body
 * steps frames until the transfer is done, which is why the hit counter is atomic. SetUp has the
 * server listening before a test can send, and TearDown shuts the client down before it stops the
 * server.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <csignal>
#include <memory>
#include <string>
#include <thread>

#include "EngineTest.h"
#include "NetStepper.h"
#include "engine/net/HttpClient.h"
#include "engine/task/CancellationSource.h"

namespace {

using Engine::HttpClient;
using Engine::HttpMethod;
using Engine::HttpOutcome;
using Engine::HttpRequest;

// A loopback server for the curl transport's own rules; the game's backend has its own fake.
class CurlHttp : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Writing to a connection the peer has closed raises SIGPIPE, which ends the process by
        // default. That can happen here when a client gives up on a reply.
        std::signal(SIGPIPE, SIG_IGN);
        server.Get("/ok", [this](const httplib::Request&, httplib::Response& res) {
            ++hits;
            res.set_content("hello", "text/plain");
        });
        server.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            std::string seen = "ct=" + req.get_header_value("Content-Type");
            // has_header gives a bool, so each of these prints as 1 when the client sent the
            // header and 0 when it did not.
            seen += ";accept=" + std::to_string(req.has_header("Accept"));
            seen += ";expect=" + std::to_string(req.has_header("Expect"));
            seen += ";encoding=" + std::to_string(req.has_header("Accept-Encoding"));
            seen += ";cookie=" + std::to_string(req.has_header("Cookie"));
            seen += ";body=" + req.body;
            res.set_content(seen, "text/plain");
        });
        server.Get("/redirect", [this](const httplib::Request&, httplib::Response& res) {
            ++hits;
            res.set_redirect("/ok");
        });
        server.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
            // Longer than the one-second limit the timeout test sets, yet shorter than the default
            // of five seconds in Get.
            std::this_thread::sleep_for(std::chrono::milliseconds(1500));
            res.set_content("late", "text/plain");
        });
        server.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            // One byte over the cap is the smallest body that must be refused.
            res.set_content(std::string(Engine::HttpTransferOptions::DefaultBodyCap + 1, 'x'), "text/plain");
        });
        server.Get("/cut", [](const httplib::Request&, httplib::Response& res) {
            // The declared length is 100. The first call has offset 0 and sends 50 bytes, the next
            // has offset 50 and ends the response.
            res.set_content_provider(100, "text/plain", [](size_t offset, size_t, httplib::DataSink& sink) {
                if (offset > 0) return false;  // half the declared body, then the connection closes
                const std::string half(50, 'y');
                sink.write(half.data(), half.size());
                return true;
            });
        });
        // Binding before the thread starts makes the port known here, and letting the system pick
        // it avoids clashes with ports in use.
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        HttpClient::UseCurlTransport();
    }
    void TearDown() override {
        HttpClient::Shutdown();
        // Stopping makes listen_after_bind return, without which the join would wait forever.
        server.stop();
        thread.join();
        EngineTest::TearDown();
    }

    std::string Url(const char* path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }

    Engine::HttpResult Run(HttpRequest request) {
        std::shared_ptr<Engine::HttpTransfer> t = HttpClient::Start(std::move(request));
        EXPECT_TRUE(TestSupport::RunUntil([&] { return t->IsDone(); }));
        return t->Result();
    }

    HttpRequest Get(const char* path, int timeout = 5) const {
        HttpRequest r;
        r.url = Url(path);
        r.timeoutSeconds = timeout;
        return r;
    }

    httplib::Server server;
    std::thread thread;
    int port = 0;
    std::atomic<int> hits{0};
};

TEST_F(CurlHttp, OutcomesOfTheWire) {
    const auto ok = Run(Get("/ok"));
    EXPECT_EQ(ok.outcome, HttpOutcome::Completed);
    EXPECT_EQ(ok.status, 200);
    EXPECT_EQ(ok.text, "hello");

    // A redirect is a status, never followed.
    hits = 0;
    const auto redirect = Run(Get("/redirect"));
    EXPECT_EQ(redirect.outcome, HttpOutcome::Completed);
    EXPECT_EQ(redirect.status, 302);
    // Following the redirect would have reached /ok and made this 2.
    EXPECT_EQ(hits.load(), 1);

    EXPECT_EQ(Run(Get("/slow", 1)).outcome, HttpOutcome::TimedOut);
    EXPECT_EQ(Run(Get("/big")).outcome, HttpOutcome::TooLarge);
    const auto cut = Run(Get("/cut"));
    EXPECT_EQ(cut.outcome, HttpOutcome::Cut);
    // The headers arrived before the connection closed, so the status is kept although the body is
    // incomplete.
    EXPECT_EQ(cut.status, 200);
}

TEST_F(CurlHttp, PostCarriesOnlyTheJsonContentTypeAndNoBodyReachesTheLog) {
    HttpRequest r;
    r.method = HttpMethod::Post;
    r.url = Url("/echo");
    r.body = R"({"password":"hunter2-secret"})";
    r.timeoutSeconds = 5;
    const auto result = Run(std::move(r));
    EXPECT_EQ(result.text,
              "ct=application/json;accept=0;expect=0;encoding=0;cookie=0;body={\"password\":\"hunter2-secret\"}");
    // The log must hold neither the request body nor the reply, only the one line with method,
    // path, outcome and time.
    EXPECT_FALSE(log.Contains("hunter2"));
    EXPECT_FALSE(log.Contains("ct=application"));
    EXPECT_EQ(log.Count("HTTP POST /echo: Completed 200, " + std::to_string(result.elapsedMs) + " ms"), 1);
}

TEST_F(CurlHttp, ClosedPortGivesNoStatusAndShutdownLetsTheNextRequestRun) {
    server.stop();
    // The join is also needed for the restart below: assigning to a std::thread that is still
    // joinable terminates the process.
    thread.join();
    EXPECT_EQ(Run(Get("/ok")).outcome, HttpOutcome::NoStatus);
    HttpClient::Shutdown();
    // The new port may differ from the old one; Url reads the member on each call and so follows
    // it.
    port = server.bind_to_any_port("127.0.0.1");
    thread = std::thread([this] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(Run(Get("/ok")).status, 200);
}

TEST_F(CurlHttp, CancelMidFlightEndsCancelledAndDropsTheLateReply) {
    Engine::CancellationSource cancel;
    HttpRequest r = Get("/slow");
    r.token = cancel.Token();
    auto t = HttpClient::Start(std::move(r));
    Step(2);
    cancel.Cancel();
    // The handler is still asleep at this point, so the transfer ends through the token and not
    // through a reply.
    Step();
    ASSERT_TRUE(t->IsDone());
    EXPECT_EQ(t->Result().outcome, HttpOutcome::Cancelled);
    EXPECT_EQ(HttpClient::OpenCount(), 0u);
}

TEST_F(CurlHttp, FileAddressesOnlyWhenAllowed) {
    HttpRequest r;
    r.url = "file:///etc/hostname";
    // Run takes its request by value, so r can be changed and sent again below.
    EXPECT_EQ(Run(r).outcome, HttpOutcome::Refused);
    r.options.allowFileScheme = true;
    r.options.failOnError = true;
    r.options.stallLimitInsteadOfTimeout = true;
    EXPECT_EQ(Run(r).outcome, HttpOutcome::Completed);
}

}  // namespace
