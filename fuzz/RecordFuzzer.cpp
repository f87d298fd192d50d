// The stored player record and every record the backend replies with, read from one untrusted
// text. A record that reads is written and read back: the second reading writes the same text.
#include <string>

#include "FuzzSupport.h"
#include "Services/Player/Data/CurrentEvent.h"
#include "Services/Player/Data/InvalidScore.h"
#include "Services/Player/Data/PlayerData.h"
#include "Services/Player/Data/RecordText.h"
#include "Services/Player/Data/Responses/BanCheckResData.h"
#include "Services/Player/Data/Responses/EventResData.h"
#include "Services/Player/Data/Responses/GetUserResData.h"
#include "Services/Player/Data/Responses/LeaderboardRes.h"
#include "Services/Player/Data/Responses/LearnTicketStatusRes.h"
#include "Services/Player/Data/Responses/LoginResData.h"
#include "Services/Player/Data/Responses/LoginSignInErrorResData.h"
#include "Services/Player/Data/Responses/SignInResData.h"
#include "Services/Player/Data/Responses/SuccessResData.h"
#include "Services/Player/Data/Responses/UserIDResData.h"
#include "Services/Player/Data/Responses/VersionResData.h"

using namespace TulverminkRemaster;
using Services::Data::RecordText;
using Services::Data::RecordTextStatus;

namespace {

// Refusing the text is a normal outcome and ends the check for this type; a failure is a reader
// that contradicts itself or a written record that does not come back the same.
template <class T>
void RoundTrip(std::string_view text) {
    const auto first = RecordText::Read<T>(text);
    // The status and the record must agree both ways: a record without Read, or Read without a
    // record, aborts.
    Fuzz::Require(first.record.has_value() == (first.status == RecordTextStatus::Read));
    if (!first.record) return;
    const std::string written = RecordText::Write(*first.record);
    const auto second = RecordText::Read<T>(written);
    Fuzz::Require(second.status == RecordTextStatus::Read);
    // The two written texts are compared, not the input, which may spell the same record
    // differently. It also spares the record types an equality operator.
    Fuzz::Require(RecordText::Write(*second.record) == written);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fuzz::Quiet();
    using namespace Services::Data;
    // A view of the fuzzer's own bytes, not a copy: it has no terminating zero and is valid only
    // during this call.
    const std::string_view text = Fuzz::Text(data, size);
    // Each type tries the same text independently, so one refused as a PlayerData still reaches
    // the thirteen types after it. A failed requirement aborts the process, and the later types
    // are then not tried.
    RoundTrip<PlayerData>(text);
    RoundTrip<CurrentEvent>(text);
    RoundTrip<Core::InvalidScore>(text);
    RoundTrip<GetUserResData>(text);
    RoundTrip<LoginResData>(text);
    RoundTrip<SignInResData>(text);
    RoundTrip<LoginSignInErrorResData>(text);
    RoundTrip<SuccessResData>(text);
    RoundTrip<UserIDResData>(text);
    RoundTrip<BanCheckResData>(text);
    RoundTrip<EventResData>(text);
    RoundTrip<LeaderboardRes>(text);
    RoundTrip<LearnTicketStatusRes>(text);
    RoundTrip<VersionResData>(text);
    return 0;
}
