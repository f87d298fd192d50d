#pragma once
#include <optional>
#include <string>
#include <utility>

#include "Services/BackendSettings.h"
#include "Services/Player/Data/RecordText.h"
#include "engine/net/HttpTypes.h"
#include "engine/task/Task.h"

namespace TulverminkRemaster::Services {

// The small client of every backend request but login and sign-up. Every failure is a none,
// never a throw: a transfer that did not complete, any status but 200, an empty body or one that
// does not read as the reply record.
class RequestMaker {
public:
    template <class TRes, class TReq>
    static Engine::Task<std::optional<TRes>> MakeRequest(std::string url, TReq reqData, int timeout) {
        std::string body = Data::RecordText::Write(reqData);
        const Engine::HttpResult result =
            co_await BackendSettings::Send(Engine::HttpMethod::Post, std::move(url), std::move(body), timeout);
        co_return ReadReply<TRes>(result);
    }

    template <class TRes>
    static Engine::Task<std::optional<TRes>> MakeGetRequest(std::string url, int timeout) {
        const Engine::HttpResult result =
            co_await BackendSettings::Send(Engine::HttpMethod::Get, std::move(url), {}, timeout);
        co_return ReadReply<TRes>(result);
    }

    // The reply of a complete 200 with a non-empty readable body, or none.
    template <class TRes>
    static std::optional<TRes> ReadReply(const Engine::HttpResult& result) {
        if (result.outcome != Engine::HttpOutcome::Completed || result.status != 200) return std::nullopt;
        Data::RecordTextResult<TRes> read = Data::RecordText::Read<TRes>(result.text);
        return std::move(read.record);
    }

    // True when the reply text is a JSON object holding `member` (a reply without its
    // substance must not read as default values).
    static bool ReplyHasMember(const std::string& text, const char* member);
};

}  // namespace TulverminkRemaster::Services
