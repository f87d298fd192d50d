#pragma once
#include <string>

#include "Services/Player/Data/RecordText.h"
#include "Services/Player/Data/Responses/LoginSignInErrorResData.h"
#include "engine/net/HttpTypes.h"

namespace TulverminkRemaster::Services {

// The five outcomes of a login or sign-up transfer, shared by both services. `success` is set to
// true only for a 2xx whose text reads as the reply record with a token; every other end gives a
// reply whose error record says why.
template <class TRes>
TRes ReadAuthReply(const Engine::HttpResult& result, bool& success) {
    success = false;
    TRes reply;
    Data::LoginSignInErrorResData error;
    switch (result.outcome) {
        case Engine::HttpOutcome::NoStatus:
        case Engine::HttpOutcome::TimedOut:
        case Engine::HttpOutcome::Refused:
            error.SetConnectionError(true);
            break;
        case Engine::HttpOutcome::Completed:
            if (result.status >= 200 && result.status < 300) {
                Data::RecordTextResult<TRes> read = Data::RecordText::Read<TRes>(result.text);
                // A success without a token would store an account's values in a guest record.
                if (read.record && !read.record->Token().empty()) {
                    success = true;
                    return std::move(*read.record);
                }
                error.SetHasUnknownError(true);
            } else if (result.status == 400) {
                Data::RecordTextResult<Data::LoginSignInErrorResData> read =
                    Data::RecordText::Read<Data::LoginSignInErrorResData>(result.text);
                if (read.record)
                    error = std::move(*read.record);
                else
                    error.SetHasUnknownError(true);
            } else {
                error.SetHasUnknownError(true);
            }
            break;
        default:  // cancelled, cut, too large
            error.SetHasUnknownError(true);
            break;
    }
    reply.SetErrorComm(std::move(error));
    return reply;
}

template <class TRes>
TRes RequestInProgressReply() {
    Data::LoginSignInErrorResData error;
    error.SetRequestInProgress(true);
    TRes reply;
    reply.SetErrorComm(std::move(error));
    return reply;
}

}  // namespace TulverminkRemaster::Services
