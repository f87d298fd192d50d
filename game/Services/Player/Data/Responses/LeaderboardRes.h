/*
 * Holds an event leaderboard: the listed places, the number of winning places, the end of the
 * event and the player's own score and rank. Neither class has setters, so a visit on a mutable
 * object is what fills them; the list goes through Records, and the getters read the result.
 */
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "Services/Player/Data/RecordFields.h"
#include "engine/storage/DateTime.h"

namespace TulverminkRemaster::Services::Data {

// One leaderboard place.
class Leaderboard {
public:
    const std::string& Username() const { return _username; }
    int Score() const { return _score; }

    template <class Self, class Fields>
    static void VisitFields(Self& self, Fields& fields) {
        fields.String("username", self._username);
        fields.Int("score", self._score);
    }
    bool operator==(const Leaderboard&) const = default;

private:
    std::string _username;
    int _score = 0;
};

// The event leaderboard. `biletCount` leading places win a ticket; a reply without `userRank`
// means the player has no place (-1).
class LeaderboardRes {
public:
    // The Data:: qualifier is required: inside this class the bare name Leaderboard means this
    // method, not the type above.
    const std::vector<Data::Leaderboard>& Leaderboard() const { return _leaderboard; }
    int BiletCount() const { return _biletCount; }
    Engine::DateTime EventEnd() const { return Engine::DateTime::FromTicks(_eventEnd); }
    int UserScore() const { return _userScore; }
    int UserRank() const { return _userRank; }

    template <class Self, class Fields>
    static void VisitFields(Self& self, Fields& fields) {
        // Nothing here sorts the entries, so code that relies on leading places depends on the
        // order in which they were filled in.
        fields.Records("leaderboard", self._leaderboard);
        fields.Int("biletCount", self._biletCount);
        fields.Long("eventEnd", self._eventEnd);
        fields.Int("userScore", self._userScore);
        fields.Int("userRank", self._userRank);
    }
    bool operator==(const LeaderboardRes&) const = default;

private:
    std::vector<Data::Leaderboard> _leaderboard;
    int _biletCount = 0;
    std::int64_t _eventEnd = 0;
    int _userScore = 0;
    // Being negative, the default cannot be mistaken for a first place, whether ranks count from 0
    // or from 1.
    int _userRank = -1;
};

}  // namespace TulverminkRemaster::Services::Data
