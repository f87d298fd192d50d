/*
 * Converts single places and the whole leaderboard to and from JSON. LeaderboardRes hands its list
 * to Records, which calls Leaderboard's WriteJson for each place and keeps the list order.
 */
#include "Services/Player/Data/Responses/LeaderboardRes.h"

namespace TulverminkRemaster::Services::Data {

void Leaderboard::WriteJson(RecordWriter& out) const {
    out.String("username", _username);
    out.Int("score", _score);
}

void Leaderboard::ReadJson(RecordReader& in) {
    in.String("username", _username);
    in.Int("score", _score);
}

void LeaderboardRes::WriteJson(RecordWriter& out) const {
    // With no places the key is still written, as an empty array, ahead of the player's own score
    // and rank.
    out.Records("leaderboard", _leaderboard);
    out.Int("biletCount", _biletCount);
    out.Long("eventEnd", _eventEnd);
    out.Int("userScore", _userScore);
    out.Int("userRank", _userRank);
}

void LeaderboardRes::ReadJson(RecordReader& in) {
    in.Records("leaderboard", _leaderboard);
    in.Int("biletCount", _biletCount);
    in.Long("eventEnd", _eventEnd);
    in.Int("userScore", _userScore);
    in.Int("userRank", _userRank);
}

}  // namespace TulverminkRemaster::Services::Data
