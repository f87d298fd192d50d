/*
 * Turns the JSON text of one file into a Template, or into null with the reasons logged. Parser
 * first walks the objects recursively, filling TemplateNodes and a prototype for each component it
 * can read, and notes errors without stopping, so that one load can report several. Only a recipe
 * read without errors moves into a Template, where FinishComponents runs the load steps and link
 * checks against the whole tree. An error there drops the Template again.
 */
#include "engine/content/TemplateParser.h"

#include <cfloat>
#include <cmath>
#include <exception>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/content/ComponentFactory.h"
#include "engine/core/Log.h"
#include "engine/io/AssetText.h"
#include "engine/physics/LayerTable.h"

namespace Engine {

namespace {

using Json = nlohmann::ordered_json;

// Deeper than any authored element; it keeps a hostile file from exhausting the stack.
constexpr int MaxDepth = 32;

class Parser {
public:
    explicit Parser(const std::string& path) : _path(path) {}

    bool Failed() const { return _failed; }

    // Marks the load as failed but lets reading go on; Parse looks at the flag once the whole tree
    // has been walked.
    void Error(std::string_view what) {
        Debug::LogError(_path + ": " + std::string(what));
        _failed = true;
    }

    // `prefix` is the place of this object in the file with a closing dot, empty for the root, so
    // that prefix + key names a member, as in "children[0].position".
    void ReadNode(const Json& j, const std::string& prefix, TemplateNode& node, int depth) {
        if (!j.is_object()) return Error("member " + Trim(prefix) + " must be an object");
        // The root has depth 0 and each child one more, so depth 32 is still read and 33 is
        // refused before its members are looked at.
        if (depth > MaxDepth) return Error("member " + Trim(prefix) + " nests objects too deeply");
        for (const auto& [key, value] : j.items()) {
            if (key == "name") ReadName(value, prefix, node.name);
            else if (key == "layer") ReadLayer(value, prefix, node.layer);
            else if (key == "position") ReadVector(value, prefix + key, node.position);
            else if (key == "rotation") ReadVector(value, prefix + key, node.rotation);
            else if (key == "scale") ReadVector(value, prefix + key, node.scale);
            else if (key == "components") ReadComponents(value, prefix, node);
            else if (key == "children") ReadChildren(value, prefix, node, depth);
            else Debug::LogWarning(_path + ": unknown member " + prefix + key + " is ignored");
        }
    }

private:
    // "children[0]." names the member itself as "children[0]".
    static std::string Trim(const std::string& prefix) {
        return prefix.empty() ? std::string("(root)") : prefix.substr(0, prefix.size() - 1);
    }

    void ReadName(const Json& value, const std::string& prefix, std::string& name) {
        const std::string member = "member " + prefix + "name";
        if (!value.is_string()) return Error(member + " must be a string");
        const auto& text = value.get_ref<const std::string&>();
        // Paths between objects are names joined by "/", so a name may be neither empty nor hold one.
        if (text.empty()) return Error(member + " must not be empty");
        if (text.find('/') != std::string::npos) return Error(member + " must not contain \"/\"");
        name = text;
    }

    void ReadLayer(const Json& value, const std::string& prefix, int& layer) {
        const std::string member = "member " + prefix + "layer";
        if (!value.is_string()) return Error(member + " must be a layer name");
        const auto& name = value.get_ref<const std::string&>();
        const int index = LayerTable::NameToLayer(name);
        if (index < 0) return Error(member + " names an unknown layer \"" + name + "\"");
        layer = index;
    }

    void ReadVector(const Json& value, const std::string& member, Vector3& out) {
        float xyz[3];
        bool ok = value.is_array() && value.size() == 3;
        for (std::size_t i = 0; ok && i < 3; ++i) {
            ok = value[i].is_number();
            if (!ok) break;
            const double d = value[i].get<double>();
            // The range is tested on the double: 1e39 is finite there yet above the largest float,
            // about 3.4e38, so the vector is refused.
            ok = std::isfinite(d) && std::fabs(d) <= static_cast<double>(FLT_MAX);
            xyz[i] = static_cast<float>(d);
        }
        if (!ok) return Error("member " + member + " must be [x, y, z]");
        // Assigned only when all three numbers pass, so a bad vector leaves the earlier value
        // whole.
        out = Vector3(xyz[0], xyz[1], xyz[2]);
    }

    void ReadComponents(const Json& value, const std::string& prefix, TemplateNode& node) {
        if (!value.is_array()) return Error("member " + prefix + "components must be a list");
        for (std::size_t i = 0; i < value.size(); ++i) {
            const std::string member = prefix + "components[" + std::to_string(i) + "]";
            const Json& c = value[i];
            // A bad entry is logged and skipped, and the loop goes on, so the entries after it are
            // still checked.
            if (!c.is_object()) {
                Error("member " + member + " must be an object");
                continue;
            }
            auto typeIt = c.find("type");
            if (typeIt == c.end() || !typeIt->is_string()) {
                Error("member " + member + ".type must name a component type");
                continue;
            }
            const auto& typeName = typeIt->get_ref<const std::string&>();
            const ComponentType* type = ComponentFactory::Find(typeName);
            if (!type) {
                Error("member " + member + ".type names an unknown component type \"" + typeName + "\"");
                continue;
            }
            TemplateComponent component;
            component.type = type;
            component.location = member + " (" + typeName + ")";
            auto enabledIt = c.find("enabled");
            if (enabledIt != c.end()) {
                if (!enabledIt->is_boolean()) {
                    Error("member " + member + ".enabled must be true or false");
                    continue;
                }
                component.enabled = enabledIt->get<bool>();
            }
            component.prototype = type->makePrototype();
            ComponentFieldReader reader(c, _path + ": " + component.location);
            type->read(*component.prototype, reader);
            reader.WarnUnknownMembers();
            // Field errors only set the flag; the component still joins the node, and Parse drops
            // the whole tree later.
            if (reader.HasErrors()) _failed = true;
            node.components.push_back(std::move(component));
        }
    }

    void ReadChildren(const Json& value, const std::string& prefix, TemplateNode& node, int depth) {
        if (!value.is_array()) return Error("member " + prefix + "children must be a list");
        node.children.reserve(value.size());
        for (std::size_t i = 0; i < value.size(); ++i) {
            // The reference stays valid during the recursion, which adds to child.children and
            // never to this list.
            TemplateNode& child = node.children.emplace_back();
            // Stands when the child's JSON gives no usable name, so that a node's name is never
            // empty.
            child.name = "GameObject";
            ReadNode(value[i], prefix + "children[" + std::to_string(i) + "].", child, depth + 1);
        }
    }

    const std::string& _path;
    bool _failed = false;
};

// Runs every component's load step and then checks every path reference, walking the recipe in
// file order.
bool FinishComponents(const std::string& path, const TemplateNode& root, const TemplateNode& node,
                      const std::string& nodePath) {
    bool ok = true;
    // All load steps of this node come before its link checks, so a path that a load step sets on
    // one of its prototypes is checked as well.
    for (const TemplateComponent& c : node.components) {
        if (!c.type->onLoad) continue;
        TemplateLoadContext context(path, root, node, nodePath, c.location);
        c.type->onLoad(*c.prototype, context);
        if (context.HasErrors()) ok = false;
    }
    for (const TemplateComponent& c : node.components) {
        if (!c.type->checkLinks) continue;
        TemplateLinkChecker checker(root, path + ": " + c.location);
        c.type->checkLinks(*c.prototype, checker);
        if (checker.HasErrors()) ok = false;
    }
    for (const TemplateNode& child : node.children) {
        // The root's children get their bare name and deeper ones are joined by a slash:
        // "Visuals", then "Visuals/Mesh".
        const std::string childPath = nodePath.empty() ? child.name : nodePath + "/" + child.name;
        // A failure is remembered rather than returned at once, so the remaining siblings still
        // get their steps and checks.
        if (!FinishComponents(path, root, child, childPath)) ok = false;
    }
    return ok;
}

}  // namespace

std::unique_ptr<Template> TemplateParser::Parse(std::string_view text, const std::string& path, std::uint32_t id) {
    try {
        // The last argument turns parse exceptions off; bad text comes back as a discarded value
        // and gets a message of its own.
        Json parsed = Json::parse(text.begin(), text.end(), nullptr, false);
        if (parsed.is_discarded()) {
            Debug::LogError(path + ": the text is not valid JSON");
            return nullptr;
        }
        if (!parsed.is_object()) {
            Debug::LogError(path + ": the text is not a JSON object");
            return nullptr;
        }
        Parser parser(path);
        TemplateNode root;
        // A root without a "name" member is called after its file: "props/crate.json" gives
        // "crate".
        root.name = std::filesystem::path(path).stem().string();
        if (root.name.empty()) root.name = "GameObject";
        parser.ReadNode(parsed, "", root, 0);
        if (parser.Failed()) return nullptr;

        // The tree moves to its final place first, because the contexts and checkers hold
        // references into it and must see the tree that the Template keeps.
        auto result = std::make_unique<Template>(path, id, std::move(root));
        if (!FinishComponents(path, result->Root(), result->Root(), "")) return nullptr;
        return result;
    } catch (const std::exception& e) {
        // Exceptions thrown while reading or in a component's steps end here, so the caller gets
        // null instead.
        AssetText::ReportLoadFailure(path, e.what());
    } catch (...) {
        AssetText::ReportLoadFailure(path, "unknown exception");
    }
    return nullptr;
}

}  // namespace Engine
