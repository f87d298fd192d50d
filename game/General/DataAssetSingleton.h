#pragma once
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/core/InstanceSlot.h"
#include "engine/io/AssetPaths.h"
#include "engine/data/SettingsLoader.h"

namespace TulverminkRemaster::General {

// Raised by Instance() for a settings type that has no registered asset yet.
class DataAssetNotInitializedError : public std::logic_error {
public:
    explicit DataAssetNotInitializedError(std::string_view typeName)
        : std::logic_error(std::string(typeName) + " is not initialized") {}
};

// The settings assets' rule: a later asset replaces the registered one without a word, and
// Instance() raises while none is registered.
struct SettingsAssetInstanceRule : Engine::InstancePolicy::Replace {
    template <class T>
    [[noreturn]] static void Absent() {
        throw DataAssetNotInitializedError(T::TypeName);
    }
};

// Base of every settings asset, one registered asset per type. T names itself through
// `T::TypeName` ("GlobalData"), which is also its file name under assets/settings/.
//
// Readers fetch Instance() at each use and never keep it, so an asset registered later by
// Initialize is seen at their next read. The assets themselves live in the AssetRegistry, so one
// that was replaced stays valid for whoever still holds it.
// Instance() raises DataAssetNotInitializedError while none is registered; TryInstance() and
// HasInstance() do not.
template <class T>
class DataAssetSingleton : public Engine::InstanceSlot<T, SettingsAssetInstanceRule> {
public:
    virtual ~DataAssetSingleton() = default;

    // Registers this asset, replacing any earlier one without a word.
    virtual void Initialize() { this->RegisterInstance(static_cast<T*>(this)); }

    static std::string AssetPath() { return Engine::AssetPaths::Resolve(std::string("settings/") + T::TypeName + ".json"); }

    // Loads assets/settings/<TypeName>.json and initializes it. On an error (already logged) the
    // result holds no asset and the registered one stays.
    static Engine::SettingsLoadResult<T> LoadAndInitialize() { return Register(Engine::SettingsLoader::LoadFile<T>(AssetPath())); }

    // The same from a text in memory, such as a downloaded replacement.
    static Engine::SettingsLoadResult<T> LoadAndInitialize(std::string_view text, std::string_view sourceName) {
        return Register(Engine::SettingsLoader::LoadText<T>(text, sourceName));
    }

    // A replacement from outside the shipped files (a download): every member must be present and
    // of its type, and the asset must keep its own rules (a Validate() of T, when it has one).
    // Registers it and returns none on success; otherwise returns the first reason, logs nothing
    // itself (the caller reports it in one line) and the registered asset stays.
    static std::optional<std::string> LoadDownloaded(std::string_view text, std::string_view sourceName) {
        auto result = Engine::SettingsLoader::LoadStrictText<T>(text, sourceName, false);
        if (!result.asset)
            return result.errors.empty() ? std::string("the asset could not be read") : result.errors.front();
        if constexpr (requires(const T& t) { t.Validate(); }) {
            if (auto failure = result.asset->Validate()) return std::string(sourceName) + ": " + *failure;
        }
        result.asset->Initialize();
        return std::nullopt;
    }

protected:
    DataAssetSingleton() = default;
    DataAssetSingleton(const DataAssetSingleton&) = default;
    DataAssetSingleton& operator=(const DataAssetSingleton&) = default;

private:
    static Engine::SettingsLoadResult<T> Register(Engine::SettingsLoadResult<T> result) {
        if (result.asset) result.asset->Initialize();
        return result;
    }
};

}  // namespace TulverminkRemaster::General
