#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

namespace Engine {

enum class AnimatorParameterType : std::uint8_t { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    int nameHash = 0;
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultFloat = 0;    // also the default of an int parameter
    int defaultInt = 0;        // an int parameter's default, exactly
    bool defaultBool = false;  // a bool's default; a trigger that starts set
};

// A state and the pose it holds the model in: the scale and Euler angles (degrees) of the pose
// target. A length above 0 returns the state to the entry state once it has run that long; 0
// holds it. With a "then", the state shows another state's pose while a bool is true (a stuck
// death falling over) and stays the current state, so code reading the state is unaffected.
struct AnimatorState {
    int nameHash = 0;
    std::string name;
    Vector3 poseScale{1, 1, 1};
    Vector3 poseEuler{};
    float length = 0;
    int thenStateHash = 0;  // the state whose pose shows while the bool is true; 0: none
    int thenBoolHash = 0;
};

// trigger -> state: when the trigger is set and the animator updates, the state is entered and
// the trigger consumed.
struct AnimatorTransition {
    int triggerHash = 0;
    int stateHash = 0;
};

// The parameters, states and transitions an animator runs, shared by every skin that names the
// same file. The first state is the entry state.
class AnimatorDefinition {
public:
    // Null, with an error naming the file, for an unreadable or bad definition (unknown kind,
    // duplicate name, two names with one hash, a transition naming an unknown trigger or state).
    static std::shared_ptr<const AnimatorDefinition> LoadFile(const std::string& path);
    static std::shared_ptr<const AnimatorDefinition> LoadText(std::string_view text, std::string_view sourceName);
    // The definition in assets/<path>, loaded once and then shared; null as above.
    static std::shared_ptr<const AnimatorDefinition> Load(std::string_view path);
    static void ResetForTests();

    const std::vector<AnimatorParameter>& parameters() const { return _parameters; }
    const std::vector<AnimatorState>& states() const { return _states; }
    const std::vector<AnimatorTransition>& transitions() const { return _transitions; }
    const AnimatorParameter* FindParameter(int hash) const;
    const AnimatorState* FindState(int hash) const;
    // Positions in parameters() and states(), or -1.
    int ParameterIndex(int hash) const;
    int StateIndex(int hash) const;

private:
    std::vector<AnimatorParameter> _parameters;
    std::vector<AnimatorState> _states;
    std::vector<AnimatorTransition> _transitions;
    // Per transition, the trigger's position in _parameters and the state's in _states, so an
    // update follows transitions without searching by hash.
    std::vector<int> _transitionTrigger;
    std::vector<int> _transitionState;
    // Per state, the "then" state's and bool's positions (-1: none), and the pose as a rotation.
    std::vector<int> _thenState;
    std::vector<int> _thenBool;
    std::vector<Quaternion> _poseRotation;
    friend class AnimatorDefinitionParser;
    friend class Animator;
};

// A stand-in for a skeletal animator: it keeps parameter values, pending triggers and a current
// state with its time, follows trigger transitions, and holds a pose target (the skin's "Pose"
// child) in the current state's pose: it writes only that target's local scale and rotation, never
// its own object's transform, so tweens moving the skin root and the pose never fight.
//
// The animator advances in the Update phase (after components) by deltaTime × speed: a speed of
// 0 (or below, or a time scale of 0) freezes it (no state time, no trigger consumed, no pose
// change). Each update follows at most one transition, the first in declared order whose trigger
// is set; the state it enters starts at time 0 and gets that update's time. A state whose length
// is reached returns to the entry state, carrying the time past the length. Entering a state
// writes its pose at once; a "then" pose follows its bool at the next update. A trigger stays set until it is reset or a transition consumes it. An unknown
// id, or a call of the wrong kind, warns once per id and does nothing.
class Animator : public Component {
public:
    // FNV-1a 32-bit of the UTF-8 bytes, as int; stable across runs.
    static int StringToHash(std::string_view name);

    ~Animator() override;

    // Every parameter back to its default and the entry state at time 0.
    void SetDefinition(std::shared_ptr<const AnimatorDefinition> definition);
    const AnimatorDefinition* definition() const { return _definition.get(); }
    const std::shared_ptr<const AnimatorDefinition>& sharedDefinition() const { return _definition; }

    void SetTrigger(int id);
    void ResetTrigger(int id);
    void SetBool(int id, bool value);
    void SetFloat(int id, float value);
    void SetInteger(int id, int value);
    bool GetBool(int id) const;
    float GetFloat(int id) const;
    int GetInteger(int id) const;
    // Set and not yet consumed or reset.
    bool IsTriggerSet(int id) const;

    // Enters the state at once (state time 0); an unknown name warns and does nothing.
    void Play(std::string_view stateName);
    void Play(int stateHash);

    float speed() const { return _speed; }
    void SetSpeed(float speed) { _speed = speed; }

    // Declared order.
    const std::vector<AnimatorParameter>& parameters() const;
    const std::string& currentStateName() const;
    int currentStateHash() const;
    float stateTime() const { return _stateTime; }

    // The transform that shows the pose. Unless set, the first update looks for a direct child
    // named "Pose" (the skin's layout); without one no pose is written. Setting it writes the
    // current pose at once; null stops writing.
    void SetPoseTarget(Transform* target);
    Transform* poseTarget() const { return _poseTarget.Get(); }

    // Every setter call in order, as "SetTrigger Slide", "SetBool Fall_To_Run true",
    // "SetFloat Jump_Blend 0.5", "ResetTrigger Jump_Up_V1", "Play Run"; for tests.
    const std::vector<std::string>& callLog() const { return _callLog; }
    void SetCallLogEnabled(bool enabled) { _callLogEnabled = enabled; }
    void ClearCallLog() { _callLog.clear(); }

    // Run by the engine each frame; public for the animation module's hook.
    void Advance(float dt);

    void OnEnable() override;
    void OnDisable() override;

private:
    struct Value {
        float f = 0;
        int i = 0;
        bool b = false;  // a bool's value, or a trigger that is set
    };
    int IndexOf(int id, AnimatorParameterType type, const char* call) const;
    // False when `id` has already been warned about (in `list`).
    bool FirstWarning(std::vector<int>& list, int id) const;
    void Log(const char* call, int index, const char* value);
    void EnterState(int index, float time = 0);
    // The state whose pose shows now: the current one, or its "then" state while the bool is true.
    int PoseIndex() const;
    void WritePose();

    std::shared_ptr<const AnimatorDefinition> _definition;
    std::vector<Value> _values;  // one per parameter, declared order
    int _state = -1;             // index into the definition's states
    float _stateTime = 0;
    float _speed = 1;
    Ref<Transform> _poseTarget;
    bool _poseTargetChosen = false;  // set by code, or the child search has run
    int _poseShown = -1;
    mutable std::vector<int> _warnedIds;       // parameter ids
    mutable std::vector<int> _warnedStateIds;  // state hashes given to Play
    std::vector<std::string> _callLog;
    bool _callLogEnabled = false;
};

}  // namespace Engine
