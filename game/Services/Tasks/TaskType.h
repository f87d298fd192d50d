#pragma once

namespace TulverminkRemaster::Services::Tasks {

// What a mission asks for; stored and sent as its number.
enum class TaskType {
    GatherCoin = 0,
    GatherGem = 1,
    Jump = 2,
    Crouch = 3,
    ScoreWithoutJumping = 4,
    ScoreWithoutCrouching = 5,
    SpendCoin = 6,
    SpendGem = 7,
    WatchAd = 8,
    ContinueGame = 9,
};

inline constexpr int TaskTypeCount = 10;

// Lets the settings loader range-check a stored TaskType.
constexpr int EnumValueCount(TaskType) { return TaskTypeCount; }

}  // namespace TulverminkRemaster::Services::Tasks
