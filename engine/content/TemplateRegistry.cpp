/*
 * Loads templates on demand and keeps one per path. Both loaders ask the cache first and parse and
 * store only on a miss. Callers get a borrowed pointer, since the cache owns the template, so none
 * may be held past ResetForTests.
 */
#include "engine/content/TemplateRegistry.h"

#include <memory>
#include <string>

#include "engine/content/TemplateParser.h"
#include "engine/io/AssetCache.h"
#include "engine/io/AssetText.h"

namespace Engine {

namespace {

constexpr std::string_view Kind = "a template";

// Never freed at exit: a prototype's destructor reaches the object table, which may already be gone.
AssetCache<std::unique_ptr<Template>>& Templates() {
    static auto* templates = new AssetCache<std::unique_ptr<Template>>(ResetStage::Content, &TemplateRegistry::ResetForTests);
    return *templates;
}

// Taken before the parse result is known and not rewound by ResetForTests: if the first parse
// fails with id 1, the next one gets 2.
std::uint32_t g_nextId = 1;

const Template* Keep(std::string_view path, std::unique_ptr<Template> tmpl) {
    // A failed parse is not stored, so Find keeps missing and the next load parses again.
    if (!tmpl) return nullptr;
    return Templates().Keep(path, std::move(tmpl)).get();
}

}  // namespace

const Template* TemplateRegistry::Find(std::string_view path) {
    const auto* kept = Templates().Find(path);
    return kept ? kept->get() : nullptr;
}

const Template* TemplateRegistry::Load(std::string_view path) {
    if (const Template* loaded = Find(path)) return loaded;
    const auto text = AssetText::ReadAsset(path, Kind);
    if (!text) return nullptr;
    return Keep(path, TemplateParser::Parse(*text, std::string(path), g_nextId++));
}

const Template* TemplateRegistry::LoadText(std::string_view path, std::string_view text) {
    if (const Template* loaded = Find(path)) return loaded;
    if (!AssetText::CheckPath(path, Kind)) return nullptr;
    return Keep(path, TemplateParser::Parse(text, std::string(path), g_nextId++));
}

std::size_t TemplateRegistry::Count() { return Templates().Size(); }

void TemplateRegistry::ResetForTests() { Templates().Clear(); }

}  // namespace Engine
