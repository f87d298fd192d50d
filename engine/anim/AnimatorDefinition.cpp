/*
 * Turns a JSON description of an animator's parameters, states and transitions into a shared
 * read-only definition, and looks its entries up by name hash. Load tries the cache by path first,
 * then reads the asset text and passes it to LoadText, which runs a parser made for that one text;
 * LoadFile takes the same route without the cache. The parser fills the definition section by
 * section and links the entries by their index in the parameter and state lists. Errors are logged
 * and remembered in a flag, so one run can report several, and a definition with an error is
 * neither returned nor cached.
 */
#include <cmath>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/io/AssetCache.h"
#include "engine/io/AssetText.h"

namespace Engine {

namespace {

using Json = nlohmann::ordered_json;

// Definitions loaded by path, shared by every animator that names the same file.
using Definitions = AssetCache<std::shared_ptr<const AnimatorDefinition>>;
Definitions& Loaded() {
    // Created on the first call and never deleted, so no destructor runs for it at exit and code
    // running during static destruction can still use the reference.
    static auto* loaded = new Definitions(ResetStage::Animation, &AnimatorDefinition::ResetForTests);
    return *loaded;
}

// These words are also the spellings accepted in the JSON, because KindFromName compares against
// them. Changing one changes the file format as well as the messages.
const char* KindName(AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Trigger: return "trigger";
        case AnimatorParameterType::Bool: return "bool";
        case AnimatorParameterType::Float: return "float";
        case AnimatorParameterType::Int: return "int";
    }
    // Reached only by a value outside the four enumerators; the switch has no default label.
    return "?";
}

// Completes the error message in ReadDefault, so the wording has to match what that method accepts
// for each kind. Trigger and bool share the default case.
const char* ExpectedDefault(AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Float: return "a finite number";
        case AnimatorParameterType::Int: return "a whole number";
        default: return "true or false";
    }
}

// Tries each kind's KindName in turn, so the match is exact and case-sensitive: "bool" is found,
// "Bool" gives nullopt. A new kind has to be added to this list too, or files cannot name it.
std::optional<AnimatorParameterType> KindFromName(std::string_view name) {
    for (auto type : {AnimatorParameterType::Trigger, AnimatorParameterType::Bool, AnimatorParameterType::Float,
                      AnimatorParameterType::Int})
        if (name == KindName(type)) return type;
    return std::nullopt;
}

}  // namespace

// Reads the JSON form of a definition:
//
//     { "parameters": [ {"name": "Slide", "kind": "trigger"}, {"name": "Run_Blend", "kind": "float", "default": 0} ],
//       "states": ["Run", {"name": "Slide", "scale": [1.1, 0.5, 1.1], "length": 0.8}],
//       "transitions": [ {"trigger": "Slide", "state": "Slide"} ] }
//
// Every error is logged as "<source>: <what>" and the whole definition is refused.
class AnimatorDefinitionParser {
public:
    // A parser serves one text: _failed and _thenNames are never reset, so a second Parse would
    // inherit the errors and pending follow-ons of the first.
    explicit AnimatorDefinitionParser(std::string_view source) : _source(source) {}

    // Sections are fetched by key, not in file order, so a file may list its transitions first.
    // The call order matters: transitions look up parameter and state indexes, and the follow-ons
    // need both lists complete.
    std::shared_ptr<const AnimatorDefinition> Parse(std::string_view text) {
        // The last argument turns exceptions off, so malformed text comes back as a discarded
        // value instead of being thrown.
        Json root = Json::parse(text.begin(), text.end(), nullptr, false);
        if (root.is_discarded()) return Fail("the text is not valid JSON");
        if (!root.is_object()) return Fail("the text is not a JSON object");
        auto definition = std::make_shared<AnimatorDefinition>();
        for (const auto& [key, value] : root.items())
            if (key != "parameters" && key != "states" && key != "transitions")
                Debug::LogWarning(_source + ": unknown member " + key + " is ignored");
        if (auto it = root.find("parameters"); it != root.end()) ReadParameters(*it, *definition);
        if (auto it = root.find("states"); it != root.end())
            ReadStates(*it, *definition);
        else
            Error("member states must list at least one state");
        if (auto it = root.find("transitions"); it != root.end()) ReadTransitions(*it, *definition);
        ResolveStates(*definition);
        CheckHashes(*definition);
        // Tested only after every section and the hash check have run, so the log holds the errors
        // of all of them, not just the first.
        if (_failed) return nullptr;
        return definition;
    }

private:
    std::shared_ptr<const AnimatorDefinition> Fail(std::string_view what) {
        Error(what);
        return nullptr;
    }

    // Logs and sets the flag without stopping anything; the caller decides whether to skip the
    // entry or carry on. One call is enough to make Parse return null.
    void Error(std::string_view what) {
        Debug::LogError(_source + ": " + std::string(what));
        _failed = true;
    }

    // The string at `member` of `object`, or null with an error.
    const std::string* Name(const Json& object, const char* key, const std::string& member) {
        auto it = object.find(key);
        // A missing key, a value of another type and an empty string are all refused with the same
        // message. The type is tested before get_ref, which throws on a mismatch.
        if (it == object.end() || !it->is_string() || it->get_ref<const std::string&>().empty()) {
            Error("member " + member + "." + key + " must be a non-empty string");
            return nullptr;
        }
        // The pointer refers into the JSON tree and is valid only while Parse holds its root, so
        // anything kept longer has to be copied.
        return &it->get_ref<const std::string&>();
    }

    // Appends each valid entry to the definition. A refused entry is skipped and the loop goes on,
    // so after an error the positions in _parameters no longer match those in the JSON; messages
    // therefore use the JSON index.
    void ReadParameters(const Json& list, AnimatorDefinition& d) {
        if (!list.is_array()) return Error("member parameters must be a list");
        d._parameters.reserve(list.size());
        for (std::size_t i = 0; i < list.size(); ++i) {
            const std::string member = "parameters[" + std::to_string(i) + "]";
            const Json& entry = list[i];
            if (!entry.is_object()) {
                Error("member " + member + " must be an object");
                continue;
            }
            for (const auto& [key, value] : entry.items())
                if (key != "name" && key != "kind" && key != "default")
                    Debug::LogWarning(_source + ": unknown member " + member + "." + key + " is ignored");
            // Both names are read before either is tested, so an entry lacking both gets two
            // errors in one run.
            const std::string* name = Name(entry, "name", member);
            const std::string* kindName = Name(entry, "kind", member);
            if (!name || !kindName) continue;
            const auto kind = KindFromName(*kindName);
            if (!kind) {
                Error("member " + member + ".kind names an unknown kind \"" + *kindName +
                      "\" (trigger, bool, float or int)");
                continue;
            }
            // Checked against the entries already accepted, so the first use of a name stays and
            // the later one is reported.
            if (IndexByName(d._parameters, *name) >= 0) {
                Error("member " + member + ".name repeats the parameter \"" + *name + "\"");
                continue;
            }
            AnimatorParameter p;
            p.nameHash = Animator::StringToHash(*name);
            p.name = *name;
            p.type = *kind;
            // Without a "default" the parameter keeps the initial values of AnimatorParameter. The
            // type must be set before this call, because ReadDefault switches on it.
            if (auto it = entry.find("default"); it != entry.end() && !ReadDefault(*it, member, p)) continue;
            d._parameters.push_back(std::move(p));
        }
    }

    // Returns true once a value of the right type and range is stored. Each rejected value breaks
    // out of the switch to the one shared error at the end.
    bool ReadDefault(const Json& value, const std::string& member, AnimatorParameter& p) {
        switch (p.type) {
            case AnimatorParameterType::Trigger:
            case AnimatorParameterType::Bool:
                if (!value.is_boolean()) break;
                p.defaultBool = value.get<bool>();
                return true;
            case AnimatorParameterType::Float: {
                if (!value.is_number()) break;
                const double v = value.get<double>();
                // The range is tested while the value is still a double, since converting one
                // beyond the float range is undefined. For example 1e39 is refused, while 0.1 is
                // merely rounded.
                if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max()) break;
                p.defaultFloat = static_cast<float>(v);
                return true;
            }
            case AnimatorParameterType::Int: {
                // A number written with a fraction is refused even when it is whole: 3 passes, 3.0
                // does not.
                if (!value.is_number_integer()) break;
                const auto v = value.get<std::int64_t>();
                if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) break;
                // An int default is stored in both fields. The float copy may be rounded, 16777217
                // becoming 16777216, while defaultInt keeps the exact value.
                p.defaultFloat = static_cast<float>(v);
                p.defaultInt = static_cast<int>(v);
                return true;
            }
        }
        Error("member " + member + ".default must be " + ExpectedDefault(p.type) + " (kind " + KindName(p.type) + ")");
        return false;
    }

    // Accepts two forms of entry, a bare name or an object with pose data, and brings both to one
    // AnimatorState. A bare name leaves the pose, length and follow-on at their initial values.
    void ReadStates(const Json& list, AnimatorDefinition& d) {
        if (!list.is_array() || list.empty()) return Error("member states must list at least one state");
        d._states.reserve(list.size());
        for (std::size_t i = 0; i < list.size(); ++i) {
            const std::string member = "states[" + std::to_string(i) + "]";
            const Json& entry = list[i];
            AnimatorState state;
            if (entry.is_object()) {
                if (!ReadPosedState(entry, member, state)) continue;
            } else if (entry.is_string() && !entry.get_ref<const std::string&>().empty()) {
                state.name = entry.get_ref<const std::string&>();
            } else {
                Error("member " + member + " must be a non-empty string or an object");
                continue;
            }
            if (IndexByName(d._states, state.name) >= 0) {
                Error("member " + member + " repeats the state \"" + state.name + "\"");
                continue;
            }
            // Set here for both forms of entry, once the name is known to be new.
            state.nameHash = Animator::StringToHash(state.name);
            d._states.push_back(std::move(state));
        }
    }

    // {"name": "Slide", "scale": [1.1, 0.5, 1.1], "euler": [0, 0, 0], "length": 0.8,
    //  "then": {"state": "NormalDead", "when": "Stick_Dead_To_Fall"}}; all but the name optional.
    bool ReadPosedState(const Json& entry, const std::string& member, AnimatorState& state) {
        for (const auto& [key, value] : entry.items())
            if (key != "name" && key != "scale" && key != "euler" && key != "length" && key != "then")
                Debug::LogWarning(_source + ": unknown member " + member + "." + key + " is ignored");
        const std::string* name = Name(entry, "name", member);
        if (!name) return false;
        state.name = *name;
        // Scale, euler and length are each checked even after one has failed, and ok gathers the
        // results. ReadVector stands left of && so that it still runs when ok is already false.
        bool ok = true;
        if (auto it = entry.find("scale"); it != entry.end()) ok = ReadVector(*it, member + ".scale", state.poseScale) && ok;
        if (auto it = entry.find("euler"); it != entry.end()) ok = ReadVector(*it, member + ".euler", state.poseEuler) && ok;
        if (auto it = entry.find("length"); it != entry.end()) {
            // Anything but a number becomes -1, so the one range test below refuses wrong types
            // along with zero, negative and oversized lengths.
            const double v = it->is_number() ? it->get<double>() : -1.0;
            if (!(v > 0.0) || !std::isfinite(v) || v > std::numeric_limits<float>::max()) {
                Error("member " + member + ".length must be a number of seconds above 0");
                ok = false;
            } else {
                state.length = static_cast<float>(v);
            }
        }
        // The target state may stand later in the list, so "then" can only be noted here. Its
        // names are looked up in ResolveStates.
        if (auto it = entry.find("then"); it != entry.end()) {
            const std::string thenMember = member + ".then";
            if (!it->is_object()) {
                Error("member " + thenMember + " must be an object");
                return false;
            }
            for (const auto& [key, value] : it->items())
                if (key != "state" && key != "when")
                    Debug::LogWarning(_source + ": unknown member " + thenMember + "." + key + " is ignored");
            const std::string* target = Name(*it, "state", thenMember);
            const std::string* when = Name(*it, "when", thenMember);
            if (!target || !when) return false;
            // Resolved once every state and parameter is known.
            _thenNames.push_back({member, state.name, *target, *when});
            state.thenStateHash = Animator::StringToHash(*target);
            state.thenBoolHash = Animator::StringToHash(*when);
        }
        return ok;
    }

    // Writes out only when all three components are good; on failure the caller's vector keeps its
    // earlier value.
    bool ReadVector(const Json& value, const std::string& member, Vector3& out) {
        if (value.is_array() && value.size() == 3) {
            float v[3];
            bool finite = true;
            for (std::size_t i = 0; i < 3; ++i) {
                const double x = value[i].is_number() ? value[i].get<double>() : NAN;
                finite = finite && std::isfinite(x) && std::fabs(x) <= std::numeric_limits<float>::max();
                // Once a component is bad, it and the ones after it are stored as 0, so no
                // out-of-range double is converted. For [1, 1e39, 2] the array holds 1, 0, 0 and
                // is then discarded.
                v[i] = finite ? static_cast<float>(x) : 0.0f;
            }
            if (finite) {
                out = {v[0], v[1], v[2]};
                return true;
            }
        }
        Error("member " + member + " must be a list of three finite numbers");
        return false;
    }

    // The follow-on states and bools by position, and each pose as a rotation.
    void ResolveStates(AnimatorDefinition& d) {
        // Both lists run parallel to _states, and -1 marks a state without a follow-on. With
        // states Run and Slide, where Slide leads to Run on the bool at index 2, _thenState is
        // {-1, 0} and _thenBool is {-1, 2}.
        d._thenState.assign(d._states.size(), -1);
        d._thenBool.assign(d._states.size(), -1);
        d._poseRotation.clear();
        d._poseRotation.reserve(d._states.size());
        for (const AnimatorState& s : d._states)
            d._poseRotation.push_back(Quaternion::Euler(s.poseEuler.x, s.poseEuler.y, s.poseEuler.z));
        for (const ThenNames& names : _thenNames) {
            // The owner is found by name because refused entries shift the positions, so the index
            // in the JSON would not do.
            const int owner = IndexByName(d._states, names.owner);
            if (owner < 0) continue;  // the state itself was refused, with its own error
            const auto i = static_cast<std::size_t>(owner);
            const int state = IndexByName(d._states, names.state);
            const int flag = IndexByName(d._parameters, names.when);
            if (state < 0) {
                Error("member " + names.member + ".then.state names no state \"" + names.state + "\"");
                continue;
            }
            // The flag must exist and be a bool; a trigger, float or int of that name is refused
            // with the same message. The index test comes first and guards the element access.
            if (flag < 0 || d._parameters[static_cast<std::size_t>(flag)].type != AnimatorParameterType::Bool) {
                Error("member " + names.member + ".then.when names no bool parameter \"" + names.when + "\"");
                continue;
            }
            d._thenState[i] = state;
            d._thenBool[i] = flag;
        }
    }

    // Keeps each accepted transition twice: as a pair of hashes in _transitions and as list
    // indexes in _transitionTrigger and _transitionState. The three are appended together, so one
    // position means the same transition in all of them.
    void ReadTransitions(const Json& list, AnimatorDefinition& d) {
        if (!list.is_array()) return Error("member transitions must be a list");
        for (std::size_t i = 0; i < list.size(); ++i) {
            const std::string member = "transitions[" + std::to_string(i) + "]";
            const Json& entry = list[i];
            if (!entry.is_object()) {
                Error("member " + member + " must be an object");
                continue;
            }
            for (const auto& [key, value] : entry.items())
                if (key != "trigger" && key != "state")
                    Debug::LogWarning(_source + ": unknown member " + member + "." + key + " is ignored");
            const std::string* trigger = Name(entry, "trigger", member);
            const std::string* state = Name(entry, "state", member);
            if (!trigger || !state) continue;
            const int triggerIndex = IndexByName(d._parameters, *trigger);
            // The type test matters as much as the lookup: a bool named "Slide" cannot start a
            // transition.
            if (triggerIndex < 0 ||
                d._parameters[static_cast<std::size_t>(triggerIndex)].type != AnimatorParameterType::Trigger) {
                Error("member " + member + ".trigger names no trigger parameter \"" + *trigger + "\"");
                continue;
            }
            const int stateIndex = IndexByName(d._states, *state);
            if (stateIndex < 0) {
                Error("member " + member + ".state names no state \"" + *state + "\"");
                continue;
            }
            bool taken = false;
            // Comparing parameter indexes is enough, since ReadParameters lets each name in only
            // once.
            for (int t : d._transitionTrigger) taken = taken || t == triggerIndex;
            if (taken) {
                // Two states for one trigger would leave the entered state to declaration order.
                Error("member " + member + ".trigger already has a transition for \"" + *trigger + "\"");
                continue;
            }
            d._transitions.push_back({Animator::StringToHash(*trigger), Animator::StringToHash(*state)});
            d._transitionTrigger.push_back(triggerIndex);
            d._transitionState.push_back(stateIndex);
        }
    }

    // Linear search that returns the position of the first match, or -1. Works for any element
    // type with a name member, here parameters and states.
    template <class T>
    static int IndexByName(const std::vector<T>& list, const std::string& name) {
        for (std::size_t i = 0; i < list.size(); ++i)
            if (list[i].name == name) return static_cast<int>(i);
        return -1;
    }

    // Calls are made by hash, so two different names sharing one would be indistinguishable. A
    // parameter and a state of the same name share a hash on purpose (a trigger entering its state).
    void CheckHashes(const AnimatorDefinition& d) {
        // Holds pointers to the names inside the definition, which is sound because neither list
        // changes while the check runs.
        std::map<int, const std::string*> names;
        auto check = [&](int hash, const std::string& name) {
            auto [it, added] = names.emplace(hash, &name);
            // A hash seen before is an error only if the text differs. A parameter "Slide" and a
            // state "Slide" pass; two different names with one hash are reported, whichever lists
            // they come from.
            if (!added && *it->second != name)
                Error("the names \"" + *it->second + "\" and \"" + name + "\" have the same hash " +
                      std::to_string(hash));
        };
        for (const AnimatorParameter& p : d._parameters) check(p.nameHash, p.name);
        for (const AnimatorState& s : d._states) check(s.nameHash, s.name);
    }

    // The text of one "then", held until the lists are complete: member is the JSON position for
    // messages, owner the state that declared it, state and when the names to look up.
    struct ThenNames {
        std::string member, owner, state, when;
    };

    std::string _source;
    bool _failed = false;
    std::vector<ThenNames> _thenNames;  // one per state with a "then"
};

// Null when no parameter has the hash. The pointer refers into this definition, so the caller must
// keep the definition alive while using it.
const AnimatorParameter* AnimatorDefinition::FindParameter(int hash) const {
    const int i = ParameterIndex(hash);
    return i < 0 ? nullptr : &_parameters[static_cast<std::size_t>(i)];
}

const AnimatorState* AnimatorDefinition::FindState(int hash) const {
    const int i = StateIndex(hash);
    return i < 0 ? nullptr : &_states[static_cast<std::size_t>(i)];
}

// Scans for the first match and returns -1 if there is none. In a parsed definition at most one
// parameter can match, as repeated names and clashing hashes were refused.
int AnimatorDefinition::ParameterIndex(int hash) const {
    for (std::size_t i = 0; i < _parameters.size(); ++i)
        if (_parameters[i].nameHash == hash) return static_cast<int>(i);
    return -1;
}

int AnimatorDefinition::StateIndex(int hash) const {
    for (std::size_t i = 0; i < _states.size(); ++i)
        if (_states[i].nameHash == hash) return static_cast<int>(i);
    return -1;
}

std::shared_ptr<const AnimatorDefinition> AnimatorDefinition::LoadText(std::string_view text,
                                                                       std::string_view sourceName) {
    // Nothing thrown while parsing leaves this method. An exception is reported under the source
    // name and gives null, the same result as a refused definition.
    try {
        return AnimatorDefinitionParser(sourceName).Parse(text);
    } catch (const std::exception& e) {
        AssetText::ReportLoadFailure(sourceName, e.what());
    } catch (...) {
        AssetText::ReportLoadFailure(sourceName, "unknown exception");
    }
    return nullptr;
}

// Does not consult or fill the cache, so each call reads and parses the file again and yields a
// separate definition.
std::shared_ptr<const AnimatorDefinition> AnimatorDefinition::LoadFile(const std::string& path) {
    const auto text = AssetText::Read(path);
    return text ? LoadText(*text, path) : nullptr;
}

std::shared_ptr<const AnimatorDefinition> AnimatorDefinition::Load(std::string_view path) {
    if (const auto* loaded = Loaded().Find(path)) return *loaded;
    const auto text = AssetText::ReadAsset(path, "an animator definition");
    if (!text) return nullptr;
    // Messages name the path under assets/, as the data refers to it.
    auto definition = LoadText(*text, path);
    // A failure is not stored, so a later Load of the same path tries again.
    if (!definition) return nullptr;
    return Loaded().Keep(path, std::move(definition));
}

void AnimatorDefinition::ResetForTests() { Loaded().Clear(); }

}  // namespace Engine
