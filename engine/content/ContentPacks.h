#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/task/Task.h"

namespace Engine {

class Object;

enum class ContentStatus : std::uint8_t { Running, Succeeded, Failed };

// One request to the content system by label: a size query, a download or a load. It completes
// once, with success or failure, always in a content pump (at the start of the task phase, in
// start order), never inside the call that started it. It stays readable after completion and
// after its release, with status and progress frozen.
class ContentOperation : public std::enable_shared_from_this<ContentOperation> {
public:
    using Handler = std::function<void(const ContentOperation&)>;

    ContentStatus Status() const { return _status; }
    bool IsDone() const { return _status != ContentStatus::Running; }
    // Downloads: bytes written ÷ bytes to fetch; monotone, 1 only on success (and when nothing
    // was to fetch), never NaN. Other operations: 0 until done, then 1.
    float PercentComplete() const { return _percent; }
    // The failure text (a ContentLoadError's), empty on success.
    const std::string& Error() const { return _error; }
    // Throws ContentLoadError when the operation failed.
    void ThrowIfFailed() const;
    const std::string& Label() const { return _label; }
    // Size queries: the catalogue bytes of the label's packs not in the cache.
    std::int64_t DownloadSize() const { return _size; }
    // Loads: the assets, in byte order of their key over the label's packs in catalogue order.
    const std::vector<const void*>& RawAssets() const { return _assets; }

    // Runs in the pump that completes the operation; added after completion, in the next pump.
    // With an owner, the handler is dropped when the owner dies first.
    void AddCompleted(Handler handler, const Object* owner = nullptr);
    struct State;  // the system's bookkeeping

private:
    friend class ContentPacks;
    std::string _label;
    ContentStatus _status = ContentStatus::Running;
    float _percent = 0.0f;
    std::string _error;
    std::int64_t _size = 0;
    std::vector<const void*> _assets;
    struct Pending {
        Handler handler;
        bool owned = false;
        ObjectHandle owner;
    };
    std::vector<Pending> _handlers;
    std::shared_ptr<State> _state;
};

using ContentHandle = std::shared_ptr<ContentOperation>;

// The name under which a type's parser is registered; the game specializes it for its types.
template <class T>
struct ContentAssetType;

// Content by label over the catalogue's built-in labels and remote packs. Remote packs are
// fetched over HttpClient from the configured base address into the verified cache (PackCache);
// disk and network work runs off the frame thread (the network thread, the content worker), so
// no frame waits on either.
class ContentPacks {
public:
    // Builds one asset of the registered type: from `text` (a pack's "data", as JSON) under the
    // path "<pack file>#<key>", or, when `text` is null, from the built-in file at `path` under
    // assets/. Null when it does not parse (the parser logs why).
    using Parser = std::function<const void*(const std::string& path, const std::string* text)>;

    struct Settings {
        std::string baseAddress;  // "" takes the embedded default
        std::filesystem::path cacheFolder;
    };

    static void RegisterParser(std::string type, Parser parser);
    // Checks the base address (`file://` with an absolute path, `https://`, or
    // `http://127.0.0.1:<port>/`; no user or password). A refused one is logged as an error naming
    // ContentSettings._baseAddress and fails every remote part; built-in labels still load.
    static bool Configure(Settings settings);
    // Reads `_baseAddress` and `_cacheFolder` from assets/settings/ContentSettings.json (an empty
    // `_cacheFolder` takes `defaultCacheFolder`) and configures.
    static bool ConfigureFromSettingsFile(const std::filesystem::path& defaultCacheFolder);
    static bool IsConfigured();
    static const std::string& BaseAddress();
    static const std::filesystem::path& CacheFolder();
    // The embedded default base, file://<source tree>/packs/out/.
    static std::string DefaultBaseAddress();

    static ContentHandle GetDownloadSizeAsync(std::string_view label);
    static ContentHandle DownloadDependenciesAsync(std::string_view label, bool autoRelease = false);
    static ContentHandle LoadAssetsAsync(std::string_view label, std::string_view type);
    template <class T>
    static ContentHandle LoadAssetsAsync(std::string_view label) {
        return LoadAssetsAsync(label, ContentAssetType<T>::Name);
    }
    // The first asset of the label's list.
    template <class T>
    static ContentHandle LoadAssetAsync(std::string_view label) {
        return LoadAssetsAsync(label, ContentAssetType<T>::Name);
    }
    template <class T>
    static std::vector<const T*> Assets(const ContentOperation& op) {
        std::vector<const T*> out;
        out.reserve(op.RawAssets().size());
        for (const void* a : op.RawAssets()) out.push_back(static_cast<const T*>(a));
        return out;
    }
    template <class T>
    static const T* FirstAsset(const ContentOperation& op) {
        return op.RawAssets().empty() ? nullptr : static_cast<const T*>(op.RawAssets().front());
    }

    // Awaitable end: resumes in the task phase once the operation is done; rethrows its failure.
    static Task<void> Wait(ContentHandle op);

    // Idempotent, never throws. A running operation stops its transfers unless another shares
    // them and completes as failed at the next pump; its handlers run once.
    static void Release(const ContentHandle& op) noexcept;

    // Delivers completions; once per frame at the start of the task phase (installed on first use).
    static void Pump();
    // Pack transfers started since the last reset (tests count network use with it).
    static std::size_t TransfersStarted();
    // Disk work (cache checks, pack reads) runs on the content worker thread; inline, it runs in
    // the next pump on the frame thread, which frame-exact tests use.
    static void SetWorkerInline(bool runInline);
    // Forgets which cached files were checked in this process (a test's "new process").
    static void ForgetVerifiedForTests();
    static void ResetForTests();

private:
    static ContentHandle Begin(std::string_view label, int kind, std::string type);
    static void Advance(ContentOperation& op);
    static void Finish(ContentOperation& op, bool ok, std::string error);
};

}  // namespace Engine
