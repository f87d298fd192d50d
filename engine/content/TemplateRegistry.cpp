#include "engine/content/TemplateRegistry.h"

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/content/TemplateParser.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/data/AssetPaths.h"
#include "engine/data/AssetReference.h"
#include "engine/data/TextFile.h"

namespace Engine {

namespace {

std::map<std::string, std::unique_ptr<Template>, std::less<>>& Templates() {
    // Never freed at exit: a prototype's destructor reaches the object table, which may already be gone.
    static auto* templates = new std::map<std::string, std::unique_ptr<Template>, std::less<>>();
    return *templates;
}

std::uint32_t g_nextId = 1;

bool CheckPath(std::string_view path) {
    if (!path.empty() && AssetReference::IsSafeRelativePath(path)) return true;
    Debug::LogError(std::string(path) + ": a template path must be a relative path inside the assets folder");
    return false;
}

const Template* Keep(std::string_view path, std::unique_ptr<Template> tmpl) {
    if (!tmpl) return nullptr;
    Application::AddResetHook(ResetStage::Content, &TemplateRegistry::ResetForTests);
    const Template* raw = tmpl.get();
    Templates().emplace(std::string(path), std::move(tmpl));
    return raw;
}

}  // namespace

const Template* TemplateRegistry::Find(std::string_view path) {
    auto it = Templates().find(path);
    return it == Templates().end() ? nullptr : it->second.get();
}

const Template* TemplateRegistry::Load(std::string_view path) {
    if (const Template* loaded = Find(path)) return loaded;
    if (!CheckPath(path)) return nullptr;
    const std::string key(path);
    std::optional<std::string> text;
    try {
        text = TextFile::Read(AssetPaths::Resolve(key));
    } catch (...) {
        text.reset();
    }
    if (!text) {
        Debug::LogError(key + ": cannot read the template file");
        return nullptr;
    }
    return Keep(path, TemplateParser::Parse(*text, key, g_nextId++));
}

const Template* TemplateRegistry::LoadText(std::string_view path, std::string_view text) {
    if (const Template* loaded = Find(path)) return loaded;
    if (!CheckPath(path)) return nullptr;
    return Keep(path, TemplateParser::Parse(text, std::string(path), g_nextId++));
}

std::size_t TemplateRegistry::Count() { return Templates().size(); }

void TemplateRegistry::ResetForTests() { Templates().clear(); }

}  // namespace Engine
