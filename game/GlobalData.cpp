/*
 * Checks the tuning values against fixed ranges and against each other. The rules run in turn on
 * one SettingsRules object, which keeps just the first failure, so the order of the calls decides
 * which member is reported when several are wrong. Nothing is clamped or corrected here.
 */
#include "GlobalData.h"

#include <climits>

#include "General/SettingsRules.h"

namespace TulverminkRemaster {

std::optional<std::string> GlobalData::Validate() const {
    General::SettingsRules r;
    r.Between("_chanceOfPowerUp", _chanceOfPowerUp, 0, 1);
    r.Between("_chanceOfGem", _chanceOfGem, 0, 1);
    r.AtLeast("_continueAmount", _continueAmount, 1);
    // Zero is allowed. With _continueAmount 100 and _maxContinueCount 5, the product tested next
    // is 100 × 6 = 600.
    r.AtLeast("_maxContinueCount", _maxContinueCount, 0);
    // The price of the last continue must still be an int.
    if (_continueAmount >= 1 && _maxContinueCount >= 0 &&
        static_cast<long long>(_continueAmount) * (static_cast<long long>(_maxContinueCount) + 1) > INT_MAX)
        r.Fail("_continueAmount", "times _maxContinueCount + 1 must fit in an int");
    r.AtLeast("_pauseSecondsForDeadPanel", _pauseSecondsForDeadPanel, 1);
    r.AtLeast("_adShowInterval", _adShowInterval, 0);
    r.Above("_swipeThreshold", _swipeThreshold, 0);
    r.Above("_doubleTapTimeThreshold", _doubleTapTimeThreshold, 0);
    r.AtLeast("_doubleTapScreenThreshold", _doubleTapScreenThreshold, 1);
    r.Between("_taskCount", _taskCount, 0, 10);
    // A name the layer table doesn't know comes back as a negative index and fails.
    r.Layer("_obstacleLayerName", _obstacleLayerName);
    r.Layer("_groundLayerName", _groundLayerName);
    r.Layer("_wayGroundLayerName", _wayGroundLayerName);
    r.Layer("_crouchableLayerName", _crouchableLayerName);
    r.Layer("_playerLayerName", _playerLayerName);
    r.NotEmpty("_groundLayer", _groundLayer);
    r.NotEmpty("_wayGroundLayer", _wayGroundLayer);
    r.Above("_moneyLineerEvenSpace", _moneyLineerEvenSpace, 0);
    r.Above("_moneyPolynomialEvenSpace", _moneyPolynomialEvenSpace, 0);
    r.Above("_moneyRotationDuration", _moneyRotationDuration, 0);
    r.AtLeast("_moneyRotationDelay", _moneyRotationDelay, 0);
    r.Above("_continuePanelTimer", _continuePanelTimer, 0);
    r.Above("_gameSpeedMin", _gameSpeedMin, 0);
    // Equal ends pass and give a constant speed instead of a ramp.
    r.NotAbove("_gameSpeedMin", _gameSpeedMin, _gameSpeedMax, "_gameSpeedMax");
    r.Above("_gameSpeedTransitionDuration", _gameSpeedTransitionDuration, 0);
    r.AtLeast("_scoreMultiplierMin", _scoreMultiplierMin, 0);
    // With the minimum already held at 0 or more, this keeps the maximum from being negative too.
    r.NotAbove("_scoreMultiplierMin", _scoreMultiplierMin, _scoreMultiplierMax, "_scoreMultiplierMax");
    r.Above("_scoreMultiplierTransitionDuration", _scoreMultiplierTransitionDuration, 0);
    r.AtLeast("_scoreMultiplier", _scoreMultiplier, 0);
    return r.Failure();
}

}  // namespace TulverminkRemaster
