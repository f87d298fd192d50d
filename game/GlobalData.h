/*
 * Holds the game's tuning numbers, layer names and layer masks as one shared settings asset, read
 * through plain getters. VisitMembers passes the fields themselves, not copies, to a visitor under
 * their stored names, so a visitor can fill them as well as read them. Validate is a separate step
 * that neither the getters nor VisitMembers run, so until it has been called a getter may return a
 * value outside the rules.
 */
#pragma once
#include <optional>
#include <string>

#include "BuyType.h"
#include "General/DataAssetSingleton.h"
#include "engine/math/Vector.h"
#include "engine/physics/LayerMask.h"

namespace TulverminkRemaster {

// The game's tuning values, read from assets/settings/GlobalData.json. Members keep the names
// they are stored under; a member missing from the file keeps the value below.
class GlobalData : public General::DataAssetSingleton<GlobalData> {
public:
    static constexpr const char* TypeName = "GlobalData";

    float ChanceOfPowerUp() const { return _chanceOfPowerUp; }
    float ChanceOfGem() const { return _chanceOfGem; }
    // Answers which BuyType a continue uses, not a yes or no as the name suggests.
    BuyType ContinueWithMoney() const { return _continueWithMoney; }
    // Validate keeps this times MaxContinueCount() + 1 within INT_MAX, so validated values can be
    // multiplied that way in int.
    int ContinueAmount() const { return _continueAmount; }
    int MaxContinueCount() const { return _maxContinueCount; }
    int PauseSecondsForDeadPanel() const { return _pauseSecondsForDeadPanel; }
    float AdShowInterval() const { return _adShowInterval; }
    float SwipeThreshold() const { return _swipeThreshold; }
    float DoubleTapTimeThreshold() const { return _doubleTapTimeThreshold; }
    float DoubleTapScreenThreshold() const { return _doubleTapScreenThreshold; }
    int TaskCount() const { return _taskCount; }
    // The layer names are returned by reference to the stored strings, so a held reference shows
    // later changes to the asset.
    const std::string& ObstacleLayerName() const { return _obstacleLayerName; }
    const std::string& GroundLayerName() const { return _groundLayerName; }
    const std::string& WayGroundLayerName() const { return _wayGroundLayerName; }
    const std::string& CrouchableLayerName() const { return _crouchableLayerName; }
    const std::string& PlayerLayerName() const { return _playerLayerName; }
    // The masks are stored apart from the layer names above and nothing here derives one from the
    // other, so moving something to another layer means changing both.
    Engine::LayerMask ObstacleLayer() const { return _obstacleLayer; }
    Engine::LayerMask GroundLayer() const { return _groundLayer; }
    Engine::LayerMask WayGroundLayer() const { return _wayGroundLayer; }
    Engine::LayerMask CrouchableLayer() const { return _crouchableLayer; }
    Engine::LayerMask PlayerLayer() const { return _playerLayer; }
    float MoneyLineerEvenSpace() const { return _moneyLineerEvenSpace; }
    float MoneyPolynomialEvenSpace() const { return _moneyPolynomialEvenSpace; }
    float MoneyRotationDuration() const { return _moneyRotationDuration; }
    float MoneyRotationDelay() const { return _moneyRotationDelay; }
    float ContinuePanelTimer() const { return _continuePanelTimer; }
    // A factor on the character's move speed, not a speed: with a move speed of 10, factors of 1
    // and 2 take the run from 10 to 20.
    float GameSpeedMin() const { return _gameSpeedMin; }
    float GameSpeedMax() const { return _gameSpeedMax; }
    float GameSpeedTransitionDuration() const { return _gameSpeedTransitionDuration; }
    float ScoreMultiplierMin() const { return _scoreMultiplierMin; }
    float ScoreMultiplierMax() const { return _scoreMultiplierMax; }
    float ScoreMultiplierTransitionDuration() const { return _scoreMultiplierTransitionDuration; }
    float ScoreMultiplier() const { return _scoreMultiplier; }
    Engine::Vector3 CharacterStartPosition() const { return _characterStartPosition; }

    // The rules a replacement from outside must keep (the shipped file keeps them too): the first
    // member that breaks one, with the rule; none when all hold.
    std::optional<std::string> Validate() const;

    // The stored form, in declared order.
    template <class V>
    void VisitMembers(V& v) {
        // The strings are the keys in the settings file. After renaming one, a file with the old
        // key no longer reaches the field, which then keeps its default.
        v("_chanceOfPowerUp", _chanceOfPowerUp);
        v("_chanceOfGem", _chanceOfGem);
        // A visitor has to accept BuyType here, besides float, int, std::string, LayerMask and
        // Vector3 elsewhere in the list.
        v("_continueWithMoney", _continueWithMoney);
        v("_continueAmount", _continueAmount);
        v("_maxContinueCount", _maxContinueCount);
        v("_pauseSecondsForDeadPanel", _pauseSecondsForDeadPanel);
        v("_adShowInterval", _adShowInterval);
        v("_swipeThreshold", _swipeThreshold);
        v("_doubleTapTimeThreshold", _doubleTapTimeThreshold);
        v("_doubleTapScreenThreshold", _doubleTapScreenThreshold);
        v("_taskCount", _taskCount);
        v("_obstacleLayerName", _obstacleLayerName);
        v("_groundLayerName", _groundLayerName);
        v("_wayGroundLayerName", _wayGroundLayerName);
        v("_crouchableLayerName", _crouchableLayerName);
        v("_playerLayerName", _playerLayerName);
        v("_obstacleLayer", _obstacleLayer);
        v("_groundLayer", _groundLayer);
        v("_wayGroundLayer", _wayGroundLayer);
        v("_crouchableLayer", _crouchableLayer);
        v("_playerLayer", _playerLayer);
        v("_moneyLineerEvenSpace", _moneyLineerEvenSpace);
        v("_moneyPolynomialEvenSpace", _moneyPolynomialEvenSpace);
        v("_moneyRotationDuration", _moneyRotationDuration);
        v("_moneyRotationDelay", _moneyRotationDelay);
        v("_continuePanelTimer", _continuePanelTimer);
        v("_gameSpeedMin", _gameSpeedMin);
        v("_gameSpeedMax", _gameSpeedMax);
        v("_gameSpeedTransitionDuration", _gameSpeedTransitionDuration);
        v("_scoreMultiplierMin", _scoreMultiplierMin);
        v("_scoreMultiplierMax", _scoreMultiplierMax);
        v("_scoreMultiplierTransitionDuration", _scoreMultiplierTransitionDuration);
        v("_scoreMultiplier", _scoreMultiplier);
        // A new field needs a line in this list as well as its declaration, or no visitor reaches
        // it and its stored value is never read.
        v("_characterStartPosition", _characterStartPosition);
    }

private:
    float _chanceOfPowerUp = 0;
    float _chanceOfGem = 0;
    BuyType _continueWithMoney = BuyType::Coin;
    // This default is below the minimum of 1 that Validate sets, so the file has to supply a
    // value.
    int _continueAmount = 0;
    int _maxContinueCount = 5;
    int _pauseSecondsForDeadPanel = 600;
    float _adShowInterval = 60;
    float _swipeThreshold = 20;
    float _doubleTapTimeThreshold = 0.3f;
    float _doubleTapScreenThreshold = 0.3f;
    // Zero is the low end of the accepted range, 0 to 10.
    int _taskCount = 0;
    std::string _obstacleLayerName;
    std::string _groundLayerName;
    std::string _wayGroundLayerName;
    std::string _crouchableLayerName;
    std::string _playerLayerName;
    Engine::LayerMask _obstacleLayer;
    Engine::LayerMask _groundLayer;
    Engine::LayerMask _wayGroundLayer;
    Engine::LayerMask _crouchableLayer;
    Engine::LayerMask _playerLayer;
    // Validate wants this and the next two above 0, so their defaults don't pass and the file must
    // set them; the delay after them may stay 0.
    float _moneyLineerEvenSpace = 0;
    float _moneyPolynomialEvenSpace = 0;
    float _moneyRotationDuration = 0;
    float _moneyRotationDelay = 0;
    float _continuePanelTimer = 3;
    // With these defaults the speed factor climbs evenly from 1 to 2 and is 1.5 halfway through
    // the duration of 100.
    float _gameSpeedMin = 1;
    float _gameSpeedMax = 2;
    float _gameSpeedTransitionDuration = 100;
    float _scoreMultiplierMin = 1;
    float _scoreMultiplierMax = 4;
    float _scoreMultiplierTransitionDuration = 120;
    // Checked on its own, not against the minimum and maximum above: 0 is accepted, a negative
    // value is not.
    float _scoreMultiplier = 1;
    // Validate has no rule for the start position.
    Engine::Vector3 _characterStartPosition;
};

}  // namespace TulverminkRemaster
