#pragma once
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/core/Application.h"
#include "engine/data/AssetPaths.h"
#include "engine/data/SettingsLoader.h"

namespace TulverminkRemaster::General {

// Raised by Instance() for a settings type that has no registered asset yet.
class DataAssetNotInitializedError : public std::logic_error {
public:
    explicit DataAssetNotInitializedError(std::string_view typeName)
        : std::logic_error(std::string(typeName) + " is not initialized") {}
};

// Base of every settings asset, one registered asset per type. T names itself through
// `T::TypeName` ("GlobalData"), which is also its file name under assets/settings/.
//
// Readers fetch Instance() at each use and never keep it, so an asset registered later by
// Initialize is seen at their next read. The assets themselves live in the AssetRegistry, so one
// that was replaced stays valid for whoever still holds it.
template <class T>
class DataAssetSingleton {
public:
    virtual ~DataAssetSingleton() = default;

    static T* Instance() {
        if (!_instance) throw DataAssetNotInitializedError(T::TypeName);
        return _instance;
    }
    static bool HasInstance() { return _instance != nullptr; }
    static T* TryInstance() { return _instance; }

    // Registers this asset, replacing any earlier one without a word.
    virtual void Initialize() {
        _instance = static_cast<T*>(this);
        // Each test starts without registered settings.
        Engine::Application::AddResetHook(&ClearInstance);
    }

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
    static void ClearInstance() { _instance = nullptr; }

    static inline T* _instance = nullptr;
};

}  // namespace TulverminkRemaster::General
