/*
 * Runs a small state machine per animator and turns its current state into a scale and rotation on
 * one target transform. Enabled animators sit in a list shared by the whole process, which a phase
 * hook walks once per Update. Parameter calls go through IndexOf, which maps an id to a slot in
 * _values, and setters only store there: Advance later consumes triggers and notices changed
 * bools. State changes go through EnterState, which writes the pose at once. With no definition or
 * no states _state stays -1, and the pose code and Advance return early on it.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace Engine {

namespace {

// The animators that advance each frame, in the order they were enabled.
std::vector<Animator*>& Active() {
    // Allocated once and never freed, so an animator destroyed during static destruction can still
    // remove itself from a live list.
    static auto* active = [] {
        auto* v = new std::vector<Animator*>();
        v->reserve(16);
        return v;
    }();
    return *active;
}

void AdvanceAll() {
    const float dt = Time::deltaTime();
    auto& active = Active();
    // Advancing runs no game code, so the list cannot change under the walk.
    for (std::size_t i = 0; i < active.size(); ++i) active[i]->Advance(dt);
}

// Empties the list only: the animators keep their state, and one advances again only after its
// next OnEnable.
void ClearActive() { Active().clear(); }

void Remove(Animator* animator) {
    auto& active = Active();
    // Does nothing when the animator is absent, so OnDisable and the destructor can both call it.
    // The order of the rest is kept.
    active.erase(std::remove(active.begin(), active.end(), animator), active.end());
}

const char* KindWithArticle(AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Trigger: return "a trigger";
        case AnimatorParameterType::Bool: return "a bool";
        case AnimatorParameterType::Float: return "a float";
        case AnimatorParameterType::Int: return "an int";
    }
    return "?";
}

// The getter returns a reference, so the no-definition case needs a vector that outlives the call.
const std::vector<AnimatorParameter>& NoParameters() {
    static const auto* none = new std::vector<AnimatorParameter>();
    return *none;
}

const std::string& NoName() {
    static const auto* none = new std::string();
    return *none;
}

}  // namespace

int Animator::StringToHash(std::string_view name) {
    std::uint32_t hash = 2166136261u;
    for (char c : name) {
        // Going through unsigned char keeps the hash equal on platforms where char is signed: byte
        // 0xC3 would otherwise widen to 0xFFFFFFC3 and flip the upper 24 bits too.
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    // Modular since C++20: the bit pattern carries over unchanged.
    return static_cast<int>(hash);
}

Animator::~Animator() { Remove(this); }

// Clears both warning lists, so ids can warn again under the new definition. Speed, pose target
// and call log are left as they were. A null definition leaves _state at -1.
void Animator::SetDefinition(std::shared_ptr<const AnimatorDefinition> definition) {
    _definition = std::move(definition);
    _values.clear();
    _warnedIds.clear();
    _warnedStateIds.clear();
    _state = -1;
    _stateTime = 0;
    if (!_definition) return;
    _values.resize(_definition->parameters().size());
    for (std::size_t i = 0; i < _values.size(); ++i) {
        const AnimatorParameter& p = _definition->parameters()[i];
        _values[i].f = p.defaultFloat;
        _values[i].i = p.defaultInt;
        _values[i].b = p.defaultBool;
    }
    // Must follow the filling of _values, because WritePose reads a bool from there when the entry
    // state has a "then".
    if (!_definition->states().empty()) _state = 0;
    WritePose();
}

void Animator::SetPoseTarget(Transform* target) {
    _poseTarget = Ref<Transform>(target);
    // Set even for a null target, which keeps Advance from searching for a child and undoing the
    // choice.
    _poseTargetChosen = true;
    WritePose();
}

// Needs _state to be 0 or more. For example, in state 2 with _thenBool[2] = 1 and _thenState[2] =
// 3, it returns 3 while _values[1].b is true and 2 otherwise.
int Animator::PoseIndex() const {
    const auto s = static_cast<std::size_t>(_state);
    const int flag = _definition->_thenBool[s];
    return flag >= 0 && _values[static_cast<std::size_t>(flag)].b ? _definition->_thenState[s] : _state;
}

void Animator::WritePose() {
    if (_state < 0) return;
    // Recorded before the target is checked, so an animator without a target does not see a pose
    // change on every update.
    _poseShown = PoseIndex();
    Transform* target = _poseTarget.Get();
    if (!target) return;
    const auto i = static_cast<std::size_t>(_poseShown);
    target->SetLocalScale(_definition->_states[i].poseScale);
    target->SetLocalRotation(_definition->_poseRotation[i]);
}

bool Animator::FirstWarning(std::vector<int>& list, int id) const {
    if (std::find(list.begin(), list.end(), id) != list.end()) return false;
    list.push_back(id);
    return true;
}

int Animator::IndexOf(int id, AnimatorParameterType type, const char* call) const {
    const int index = _definition ? _definition->ParameterIndex(id) : -1;
    if (index >= 0 && _definition->parameters()[static_cast<std::size_t>(index)].type == type) return index;
    // Unknown ids and wrong kinds share one list, across getters and setters: once an id has
    // warned, later bad calls with it fail silently.
    if (!FirstWarning(_warnedIds, id)) return -1;
    const std::string owner = gameObject() ? gameObject()->name() : std::string("(no object)");
    if (index < 0) {
        Debug::LogWarning("Animator on " + owner + ": " + call + ": no parameter with id " + std::to_string(id));
    } else {
        const AnimatorParameter& p = _definition->parameters()[static_cast<std::size_t>(index)];
        Debug::LogWarning("Animator on " + owner + ": " + call + ": parameter " + p.name + " is " +
                          KindWithArticle(p.type) + ", not " + KindWithArticle(type));
    }
    return -1;
}

// Play passes index -1 to log the current state's name, so it has to enter the state before
// logging.
void Animator::Log(const char* call, int index, const char* value) {
    if (!_callLogEnabled) return;
    std::string line = call;
    line += ' ';
    if (index >= 0)
        line += _definition->parameters()[static_cast<std::size_t>(index)].name;
    else if (_state >= 0)
        line += _definition->states()[static_cast<std::size_t>(_state)].name;
    if (value) {
        line += ' ';
        line += value;
    }
    _callLog.push_back(std::move(line));
}

void Animator::SetTrigger(int id) {
    const int i = IndexOf(id, AnimatorParameterType::Trigger, "SetTrigger");
    if (i < 0) return;
    _values[static_cast<std::size_t>(i)].b = true;
    Log("SetTrigger", i, nullptr);
}

void Animator::ResetTrigger(int id) {
    const int i = IndexOf(id, AnimatorParameterType::Trigger, "ResetTrigger");
    if (i < 0) return;
    _values[static_cast<std::size_t>(i)].b = false;
    Log("ResetTrigger", i, nullptr);
}

void Animator::SetBool(int id, bool value) {
    const int i = IndexOf(id, AnimatorParameterType::Bool, "SetBool");
    if (i < 0) return;
    _values[static_cast<std::size_t>(i)].b = value;
    Log("SetBool", i, value ? "true" : "false");
}

void Animator::SetFloat(int id, float value) {
    const int i = IndexOf(id, AnimatorParameterType::Float, "SetFloat");
    if (i < 0) return;
    _values[static_cast<std::size_t>(i)].f = value;
    // Skips the number formatting when nothing would be logged.
    if (!_callLogEnabled) return;
    char text[32];
    // to_chars writes no terminator, so one byte is held back for it.
    const auto end = std::to_chars(text, text + sizeof text - 1, value).ptr;
    *end = '\0';
    Log("SetFloat", i, text);
}

void Animator::SetInteger(int id, int value) {
    const int i = IndexOf(id, AnimatorParameterType::Int, "SetInteger");
    if (i < 0) return;
    _values[static_cast<std::size_t>(i)].i = value;
    if (!_callLogEnabled) return;
    char text[16];
    // The longest int, -2147483648, takes 11 characters and fits.
    const auto end = std::to_chars(text, text + sizeof text - 1, value).ptr;
    *end = '\0';
    Log("SetInteger", i, text);
}

bool Animator::GetBool(int id) const {
    const int i = IndexOf(id, AnimatorParameterType::Bool, "GetBool");
    return i >= 0 && _values[static_cast<std::size_t>(i)].b;
}

float Animator::GetFloat(int id) const {
    const int i = IndexOf(id, AnimatorParameterType::Float, "GetFloat");
    return i < 0 ? 0.0f : _values[static_cast<std::size_t>(i)].f;
}

int Animator::GetInteger(int id) const {
    const int i = IndexOf(id, AnimatorParameterType::Int, "GetInteger");
    return i < 0 ? 0 : _values[static_cast<std::size_t>(i)].i;
}

bool Animator::IsTriggerSet(int id) const {
    const int i = IndexOf(id, AnimatorParameterType::Trigger, "IsTriggerSet");
    return i >= 0 && _values[static_cast<std::size_t>(i)].b;
}

// Entering the state that is already current restarts its time.
void Animator::EnterState(int index, float time) {
    _state = index;
    _stateTime = time;
    WritePose();
}

void Animator::Play(std::string_view stateName) {
    const int hash = StringToHash(stateName);
    const int index = _definition ? _definition->StateIndex(hash) : -1;
    if (index < 0) {
        if (FirstWarning(_warnedStateIds, hash))
            Debug::LogWarning("Animator on " + (gameObject() ? gameObject()->name() : std::string("(no object)")) +
                              ": Play: no state named " + std::string(stateName));
        return;
    }
    // Pending triggers are not cleared, so one set earlier can still move the animator on at the
    // next update.
    EnterState(index);
    Log("Play", -1, nullptr);
}

void Animator::Play(int stateHash) {
    const int index = _definition ? _definition->StateIndex(stateHash) : -1;
    if (index < 0) {
        if (FirstWarning(_warnedStateIds, stateHash))
            Debug::LogWarning("Animator on " + (gameObject() ? gameObject()->name() : std::string("(no object)")) +
                              ": Play: no state with id " + std::to_string(stateHash));
        return;
    }
    EnterState(index);
    Log("Play", -1, nullptr);
}

const std::vector<AnimatorParameter>& Animator::parameters() const {
    return _definition ? _definition->parameters() : NoParameters();
}

const std::string& Animator::currentStateName() const {
    return _state < 0 ? NoName() : _definition->states()[static_cast<std::size_t>(_state)].name;
}

int Animator::currentStateHash() const {
    return _state < 0 ? 0 : _definition->states()[static_cast<std::size_t>(_state)].nameHash;
}

void Animator::Advance(float dt) {
    if (_state < 0) return;
    // Runs before the step check, so a frozen animator still finds its target and shows its pose.
    if (!_poseTargetChosen && gameObject()) {
        // Once only: a skin without a "Pose" child costs no search per frame.
        _poseTargetChosen = true;
        _poseTarget = Ref<Transform>(transform()->Find("Pose"));
        WritePose();
    }
    const float step = dt * _speed;
    // Also false for NaN: a broken speed freezes rather than poisoning the state time.
    if (!(step > 0.0f)) return;
    const auto& triggers = _definition->_transitionTrigger;
    for (std::size_t t = 0; t < triggers.size(); ++t) {
        Value& trigger = _values[static_cast<std::size_t>(triggers[t])];
        if (!trigger.b) continue;
        // Consumed even if the target state is already current. The break leaves other set
        // triggers for later updates, one transition each.
        trigger.b = false;
        EnterState(_definition->_transitionState[t]);
        break;
    }
    _stateTime += step;
    const float length = _definition->_states[static_cast<std::size_t>(_state)].length;
    // With length 0.5, time 0.48 and step 0.03, the time reaches 0.51 and the entry state starts
    // at 0.01. The carried time is not checked against the entry state's own length until the next
    // update.
    if (length > 0.0f && _stateTime >= length) EnterState(0, _stateTime - length);
    // Catches a "then" bool that changed since the last write; after EnterState the two already
    // match.
    if (PoseIndex() != _poseShown) WritePose();
}

void Animator::OnEnable() {
    Application::AddPhaseHook(FramePhase::Update, &AdvanceAll);
    Application::AddResetHook(ResetStage::Animation, &ClearActive);
    auto& active = Active();
    // The search keeps one entry per animator, since a second would advance it twice a frame.
    // Re-enabling puts it at the end of the order.
    if (std::find(active.begin(), active.end(), this) == active.end()) active.push_back(this);
}

// State, time, parameters and pending triggers are kept, so enabling again resumes where it
// stopped.
void Animator::OnDisable() { Remove(this); }

}  // namespace Engine
