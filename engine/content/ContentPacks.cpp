#include "engine/content/ContentPacks.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/content/ContentLabels.h"
#include "engine/content/ContentLoader.h"
#include "engine/content/PackCache.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/io/AssetPaths.h"
#include "engine/io/TextFile.h"
#include "engine/net/AddressPolicy.h"
#include "engine/net/HttpClient.h"
#include "engine/task/Waits.h"

namespace Engine {

namespace {

// Disk work handed to the content worker; `done` is set last, so the frame reads the results
// only after it sees it.
struct Job {
    std::function<void(Job&)> work;
    std::atomic<bool> done{false};
    std::vector<bool> cached;            // check: per pack
    std::vector<std::string> errors;     // read: per pack, empty when it read and parsed
    // read: per pack, the assets of the load's type as (key, data text), in byte order of key
    std::vector<std::vector<std::pair<std::string, std::string>>> assets;
};

// One transfer per pack at a time; later requests join it.
struct PackTransfer {
    std::shared_ptr<HttpTransfer> http;
    std::shared_ptr<PackCache::Writer> writer;
    int users = 0;
};

struct Worker {
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::shared_ptr<Job>> queue;
    std::thread thread;
    bool stop = false;

    void Run() {
        for (;;) {
            std::shared_ptr<Job> job;
            {
                std::unique_lock lock(mutex);
                wake.wait(lock, [&] { return stop || !queue.empty(); });
                if (stop) return;
                job = std::move(queue.front());
                queue.pop_front();
            }
            job->work(*job);
            job->done.store(true, std::memory_order_release);
        }
    }
    void Stop() {
        {
            std::lock_guard lock(mutex);
            stop = true;
            queue.clear();
        }
        wake.notify_all();
        if (thread.joinable()) thread.join();
        stop = false;
    }
    ~Worker() { Stop(); }
};

struct System {
    bool installed = false;
    bool configured = false;
    bool workerInline = false;
    std::string baseAddress;
    bool baseRefused = false;
    std::filesystem::path cacheFolder;
    std::map<std::string, ContentPacks::Parser, std::less<>> parsers;
    std::vector<ContentHandle> running;  // start order
    std::vector<ContentHandle> late;     // done, with handlers added after completion
    std::map<std::string, std::shared_ptr<PackTransfer>> transfers;  // by sha256
    std::vector<std::shared_ptr<Job>> inlineJobs;
    std::size_t transfersStarted = 0;
};

System& Sys() {
    static System system;
    return system;
}

Worker& TheWorker() {
    static Worker worker;
    return worker;
}

// Cached packs found sound in this process, by hash. Read and written by the worker too.
std::mutex g_verifiedMutex;
std::set<std::string> g_verified;

bool IsVerified(const std::string& sha) {
    std::lock_guard lock(g_verifiedMutex);
    return g_verified.count(sha) > 0;
}
void SetVerified(const std::string& sha, bool ok) {
    std::lock_guard lock(g_verifiedMutex);
    if (ok)
        g_verified.insert(sha);
    else
        g_verified.erase(sha);
}

void Post(std::shared_ptr<Job> job) {
    System& sys = Sys();
    if (sys.workerInline) {
        sys.inlineJobs.push_back(std::move(job));
        return;
    }
    Worker& w = TheWorker();
    {
        std::lock_guard lock(w.mutex);
        w.queue.push_back(std::move(job));
        if (!w.thread.joinable()) w.thread = std::thread([&w] { w.Run(); });
    }
    w.wake.notify_one();
}

PackCache::Pack ToPack(const ContentLabels::RemotePack& p) { return PackCache::Pack{p.file, p.bytes, p.sha256}; }

void EnsureInstalled() {
    System& sys = Sys();
    if (sys.installed) return;
    sys.installed = true;
    // First in the task phase: tasks awaiting an operation resume in the frame it completes.
    Application::AddPhaseHookFirst(FramePhase::Tasks, &ContentPacks::Pump);
    Application::AddResetHook(ResetStage::Content, &ContentPacks::ResetForTests);
}

// Installed before main: a hook put first while the task phase runs would move the others.
struct InstallAtStart {
    InstallAtStart() { EnsureInstalled(); }
} g_installAtStart;

}  // namespace

struct ContentOperation::State {
    enum class Kind { Size, Download, Load } kind = Kind::Size;
    enum class Phase { Start, Check, Fetch, Read, Done } phase = Phase::Start;
    std::string type;
    bool builtIn = false;
    std::string startError;  // fails at the first pump
    std::int64_t dueFrame = 0;
    std::vector<PackCache::Pack> packs;
    std::shared_ptr<Job> job;
    std::vector<bool> cached;
    std::vector<std::pair<std::size_t, std::shared_ptr<PackTransfer>>> fetching;  // pack index, transfer
    std::int64_t toFetch = 0;
    bool released = false;
};

void ContentOperation::ThrowIfFailed() const {
    if (_status == ContentStatus::Failed) throw ContentLoadError(_error);
}

void ContentOperation::AddCompleted(Handler handler, const Object* owner) {
    if (!handler) return;
    Pending p{std::move(handler), owner != nullptr, owner ? owner->GetHandle() : ObjectHandle{}};
    _handlers.push_back(std::move(p));
    if (IsDone()) {
        // Delivered at the next pump, never inside this call.
        auto& late = Sys().late;
        ContentHandle self = shared_from_this();
        if (std::find(late.begin(), late.end(), self) == late.end()) late.push_back(std::move(self));
    }
}

namespace {

std::string TransferError(const PackCache::Pack& pack, const PackTransfer& t) {
    const std::string& failure = t.writer->Failure();
    if (failure == "Hash mismatch") return "Hash mismatch: " + pack.file;
    if (!failure.empty()) return "Download failed: " + pack.file + ": " + failure;
    const HttpResult& r = t.http->Result();
    if (r.outcome == HttpOutcome::Completed) return "Download failed: " + pack.file + ": HTTP " + std::to_string(r.status);
    return "Download failed: " + pack.file + ": " + std::string(HttpOutcomeName(r.outcome));
}

void DropTransfers(ContentOperation::State& s) {
    System& sys = Sys();
    for (auto& [index, t] : s.fetching) {
        if (--t->users > 0 || t->http->IsDone()) continue;
        HttpClient::Cancel(*t->http);
        const auto it = sys.transfers.find(s.packs[index].sha256);
        if (it != sys.transfers.end() && it->second == t) sys.transfers.erase(it);
    }
    s.fetching.clear();
}

std::shared_ptr<PackTransfer> StartTransfer(const PackCache::Pack& pack) {
    System& sys = Sys();
    if (const auto it = sys.transfers.find(pack.sha256); it != sys.transfers.end() && !it->second->http->IsDone())
        return it->second;
    auto t = std::make_shared<PackTransfer>();
    const bool file = sys.baseAddress.rfind("file://", 0) == 0;
    t->writer = std::make_shared<PackCache::Writer>(sys.cacheFolder, pack, file);
    HttpRequest request;
    request.url = sys.baseAddress + pack.file;
    request.options.allowFileScheme = file;
    request.options.maxBodyBytes = pack.bytes;
    request.options.failOnError = true;
    request.options.stallLimitInsteadOfTimeout = true;
    request.sink = t->writer;
    t->http = HttpClient::Start(std::move(request));
    ++sys.transfersStarted;
    sys.transfers[pack.sha256] = t;
    return t;
}

std::shared_ptr<Job> CheckJob(const std::vector<PackCache::Pack>& packs, const std::filesystem::path& folder) {
    auto job = std::make_shared<Job>();
    job->work = [packs, folder](Job& j) {
        const PackCache cache(folder);
        for (const PackCache::Pack& p : packs) {
            if (IsVerified(p.sha256)) {
                j.cached.push_back(true);
                continue;
            }
            std::string text;
            bool mismatch = false;
            const bool ok = cache.ReadVerified(p, text, mismatch);
            SetVerified(p.sha256, ok);
            j.cached.push_back(ok);
        }
    };
    return job;
}

std::shared_ptr<Job> ReadJob(const std::vector<PackCache::Pack>& packs, const std::filesystem::path& folder,
                             const std::string& label, const std::string& type) {
    auto job = std::make_shared<Job>();
    job->work = [packs, folder, label, type](Job& j) {
        const PackCache cache(folder);
        for (const PackCache::Pack& p : packs) {
            j.assets.emplace_back();
            std::string text;
            bool mismatch = false;
            // Checked again before every load: a file changed since the size query is not trusted.
            const bool ok = cache.ReadVerified(p, text, mismatch);
            SetVerified(p.sha256, ok);
            if (!ok) {
                j.errors.push_back(mismatch ? "Hash mismatch: " + p.file : "Pack not downloaded: " + p.file);
                continue;
            }
            const auto root = nlohmann::json::parse(text, nullptr, false);
            if (root.is_discarded() || !root.is_object() || root.value("format", 0) != 1 ||
                root.value("label", std::string()) != label || !root.contains("assets") || !root["assets"].is_array()) {
                j.errors.push_back("Pack " + p.file + " is not a format 1 pack of the label " + label);
                continue;
            }
            auto& out = j.assets.back();
            for (const auto& a : root["assets"]) {
                if (!a.is_object() || !a.contains("key") || !a["key"].is_string() || !a.contains("data")) continue;
                if (a.value("type", std::string()) != type) continue;
                out.emplace_back(a["key"].get<std::string>(), a["data"].dump());
            }
            std::sort(out.begin(), out.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
            j.errors.emplace_back();
        }
    };
    return job;
}

}  // namespace

void ContentPacks::RegisterParser(std::string type, Parser parser) {
    EnsureInstalled();
    Sys().parsers[std::move(type)] = std::move(parser);
}

std::string ContentPacks::DefaultBaseAddress() {
#ifdef TULVERMINK_PACKS_DIR
    return std::string("file://") + TULVERMINK_PACKS_DIR + "/";
#else
    return {};
#endif
}

bool ContentPacks::Configure(Settings settings) {
    EnsureInstalled();
    System& sys = Sys();
    sys.configured = true;
    std::string base = settings.baseAddress.empty() ? DefaultBaseAddress() : settings.baseAddress;
    sys.cacheFolder = std::move(settings.cacheFolder);
    const bool file = base.rfind("file://", 0) == 0;
    // The pack's name is appended, so the base must name a folder.
    const bool ok = !base.empty() && base.back() == '/' && IsAllowedAddress(base, file);
    sys.baseRefused = !ok;
    sys.baseAddress = ok ? base : std::string();
    if (!ok)
        Debug::LogError(
            "ContentSettings._baseAddress is refused: it must be file:// with an absolute folder, https://, or "
            "http://127.0.0.1:<port>/, end in '/' and carry no user or password; downloads are off");
    return ok;
}

bool ContentPacks::ConfigureFromSettingsFile(const std::filesystem::path& defaultCacheFolder) {
    Settings settings;
    settings.cacheFolder = defaultCacheFolder;
    const std::string source = "settings/ContentSettings.json";
    const std::optional<std::string> text = TextFile::Read(AssetPaths::Resolve(source));
    if (text) {
        const auto root = nlohmann::json::parse(*text, nullptr, false);
        if (root.is_discarded() || !root.is_object()) {
            Debug::LogError(source + ": not a JSON object; the defaults are used");
        } else {
            if (const auto it = root.find("_baseAddress"); it != root.end() && it->is_string())
                settings.baseAddress = it->get<std::string>();
            if (const auto it = root.find("_cacheFolder"); it != root.end() && it->is_string() && !it->get<std::string>().empty())
                settings.cacheFolder = it->get<std::string>();
        }
    }
    return Configure(std::move(settings));
}

bool ContentPacks::IsConfigured() { return Sys().configured; }
const std::string& ContentPacks::BaseAddress() { return Sys().baseAddress; }
const std::filesystem::path& ContentPacks::CacheFolder() { return Sys().cacheFolder; }

ContentHandle ContentPacks::Begin(std::string_view label, int kind, std::string type) {
    EnsureInstalled();
    System& sys = Sys();
    auto op = std::make_shared<ContentOperation>();
    auto s = std::make_shared<ContentOperation::State>();
    s->kind = static_cast<ContentOperation::State::Kind>(kind);
    s->type = std::move(type);
    s->dueFrame = Time::frameCount() + std::max(1, ContentLoader::LatencyFrames());
    if (ContentLabels::FindBuiltIn(label)) {
        s->builtIn = true;
    } else {
        for (const auto* p : ContentLabels::RemotePacks(label)) s->packs.push_back(ToPack(*p));
        if (s->packs.empty()) {
            s->startError = "Unknown content label: " + std::string(label);
        } else if (sys.baseRefused || !sys.configured || sys.cacheFolder.empty()) {
            s->startError = "Download failed: " + s->packs.front().file +
                            (sys.baseRefused ? ": ContentSettings._baseAddress is refused"
                                             : ": the content system has no cache folder");
        }
    }
    op->_label = std::string(label);
    op->_state = std::move(s);
    sys.running.push_back(op);
    return op;
}

ContentHandle ContentPacks::GetDownloadSizeAsync(std::string_view label) {
    return Begin(label, static_cast<int>(ContentOperation::State::Kind::Size), {});
}

ContentHandle ContentPacks::DownloadDependenciesAsync(std::string_view label, bool /*autoRelease*/) {
    // An automatic release would only drop the operation's share of its transfers once done,
    // which a finished download no longer holds; nothing else is kept, so it changes nothing.
    return Begin(label, static_cast<int>(ContentOperation::State::Kind::Download), {});
}

ContentHandle ContentPacks::LoadAssetsAsync(std::string_view label, std::string_view type) {
    return Begin(label, static_cast<int>(ContentOperation::State::Kind::Load), std::string(type));
}

void ContentPacks::Finish(ContentOperation& op, bool ok, std::string error) {
    ContentOperation::State& s = *op._state;
    DropTransfers(s);
    s.phase = ContentOperation::State::Phase::Done;
    s.job.reset();
    op._status = ok ? ContentStatus::Succeeded : ContentStatus::Failed;
    if (ok) op._percent = 1.0f;
    op._error = ok ? std::string() : std::move(error);
}

void ContentPacks::Advance(ContentOperation& op) {
    using Kind = ContentOperation::State::Kind;
    using Phase = ContentOperation::State::Phase;
    System& sys = Sys();
    ContentOperation::State& s = *op._state;
    if (s.released) {
        Finish(op, false, "Content operation released: " + op._label);
        return;
    }
    if (s.phase == Phase::Start) {
        if (!s.startError.empty()) {
            Finish(op, false, s.startError);
            return;
        }
        if (s.builtIn) {
            if (s.kind != Kind::Load) {
                Finish(op, true, {});
                return;
            }
            if (Time::frameCount() < s.dueFrame) return;
            if (std::string failure = ContentLoader::FailureFor(op._label); !failure.empty()) {
                Finish(op, false, std::move(failure));
                return;
            }
            const auto parser = sys.parsers.find(s.type);
            std::vector<std::string> paths;
            std::string error;
            if (parser == sys.parsers.end()) {
                Finish(op, false, "No parser for the content type " + s.type);
                return;
            }
            if (!ContentLabels::BuiltInAssetPaths(op._label, s.type, paths, error)) {
                Finish(op, false, error);
                return;
            }
            for (const std::string& path : paths)
                if (const void* asset = parser->second(path, nullptr)) op._assets.push_back(asset);
            if (op._assets.empty()) {
                Finish(op, false, "No " + s.type + " could be loaded under the content label " + op._label);
                return;
            }
            Finish(op, true, {});
            return;
        }
        s.job = CheckJob(s.packs, sys.cacheFolder);
        Post(s.job);
        s.phase = Phase::Check;
        return;
    }
    if (s.phase == Phase::Check) {
        if (!s.job->done.load(std::memory_order_acquire)) return;
        s.cached = s.job->cached;
        s.job.reset();
        s.toFetch = 0;
        for (std::size_t i = 0; i < s.packs.size(); ++i)
            if (!s.cached[i]) s.toFetch += s.packs[i].bytes;
        if (s.kind == Kind::Size) {
            op._size = s.toFetch;
            Finish(op, true, {});
            return;
        }
        for (std::size_t i = 0; i < s.packs.size(); ++i) {
            if (s.cached[i]) continue;
            auto t = StartTransfer(s.packs[i]);
            ++t->users;
            s.fetching.emplace_back(i, std::move(t));
        }
        s.phase = Phase::Fetch;
    }
    if (s.phase == Phase::Fetch) {
        std::int64_t written = 0;
        bool allDone = true;
        for (const auto& [index, t] : s.fetching) {
            written += std::min(t->writer->BytesWritten(), s.packs[index].bytes);
            allDone = allDone && t->http->IsDone();
        }
        if (s.toFetch > 0) {
            const float fraction = static_cast<float>(static_cast<double>(written) / static_cast<double>(s.toFetch));
            // 1 is kept for success.
            op._percent = std::max(op._percent, std::min(fraction, 0.999f));
        }
        if (!allDone) return;
        for (const auto& [index, t] : s.fetching) {
            const auto it = sys.transfers.find(s.packs[index].sha256);
            if (it != sys.transfers.end() && it->second == t) sys.transfers.erase(it);
            if (t->writer->Committed()) {
                SetVerified(s.packs[index].sha256, true);
                continue;
            }
            Finish(op, false, TransferError(s.packs[index], *t));
            return;
        }
        s.fetching.clear();
        if (s.kind == Kind::Download) {
            Finish(op, true, {});
            return;
        }
        s.job = ReadJob(s.packs, sys.cacheFolder, op._label, s.type);
        Post(s.job);
        s.phase = Phase::Read;
        return;
    }
    if (s.phase == Phase::Read) {
        if (!s.job->done.load(std::memory_order_acquire)) return;
        const auto parser = sys.parsers.find(s.type);
        if (parser == sys.parsers.end()) {
            Finish(op, false, "No parser for the content type " + s.type);
            return;
        }
        for (std::size_t i = 0; i < s.packs.size(); ++i) {
            if (!s.job->errors[i].empty()) {
                Finish(op, false, s.job->errors[i]);
                return;
            }
            for (const auto& [key, data] : s.job->assets[i])
                if (const void* asset = parser->second(s.packs[i].file + "#" + key, &data)) op._assets.push_back(asset);
        }
        if (op._assets.empty()) {
            Finish(op, false, "No " + s.type + " could be loaded under the content label " + op._label);
            return;
        }
        Finish(op, true, {});
    }
}

void ContentPacks::Pump() {
    System& sys = Sys();
    if (sys.running.empty() && sys.late.empty()) return;
    // Results that arrived since the last frame first, so a transfer's end counts this frame.
    HttpClient::Pump();
    if (!sys.inlineJobs.empty()) {
        std::vector<std::shared_ptr<Job>> jobs;
        jobs.swap(sys.inlineJobs);
        for (auto& job : jobs) {
            job->work(*job);
            job->done.store(true, std::memory_order_release);
        }
    }
    // Handlers may start or release operations: walk copies.
    std::vector<ContentHandle> deliver;
    std::vector<ContentHandle> running = sys.running;
    for (const ContentHandle& op : running) {
        if (op->IsDone()) continue;
        Advance(*op);
        if (op->IsDone()) deliver.push_back(op);
    }
    sys.running.erase(std::remove_if(sys.running.begin(), sys.running.end(), [](const auto& op) { return op->IsDone(); }),
                      sys.running.end());
    for (ContentHandle& op : sys.late)
        if (std::find(deliver.begin(), deliver.end(), op) == deliver.end()) deliver.push_back(op);
    sys.late.clear();
    for (const ContentHandle& op : deliver) {
        std::vector<ContentOperation::Pending> handlers;
        handlers.swap(op->_handlers);
        for (auto& h : handlers) {
            if (h.owned && !Object::IsAlive(h.owner)) continue;
            h.handler(*op);
        }
    }
}

Task<void> ContentPacks::Wait(ContentHandle op) {
    // The parameter keeps the operation alive; the predicate holds a plain pointer, since g++ 12
    // mishandles temporaries with destructors inside a co_await expression.
    const ContentOperation* raw = op.get();
    co_await WaitUntil([raw] { return raw->IsDone(); });
    raw->ThrowIfFailed();
}

void ContentPacks::Release(const ContentHandle& op) noexcept {
    if (!op || op->IsDone() || !op->_state) return;
    op->_state->released = true;
    try {
        DropTransfers(*op->_state);
    } catch (...) {
    }
}

std::size_t ContentPacks::TransfersStarted() { return Sys().transfersStarted; }

void ContentPacks::SetWorkerInline(bool runInline) {
    EnsureInstalled();
    Sys().workerInline = runInline;
}

void ContentPacks::ForgetVerifiedForTests() {
    std::lock_guard lock(g_verifiedMutex);
    g_verified.clear();
}

void ContentPacks::ResetForTests() {
    TheWorker().Stop();
    System& sys = Sys();
    for (auto& [sha, t] : sys.transfers)
        if (!t->http->IsDone()) HttpClient::Cancel(*t->http);
    // Operations still running never deliver now: their handlers go, and with them any owner
    // a handler keeps alive while that owner keeps the operation.
    for (const ContentHandle& op : sys.running) op->_handlers.clear();
    for (const ContentHandle& op : sys.late) op->_handlers.clear();
    auto parsers = std::move(sys.parsers);
    sys = System{};
    // Type registrations stay, as the game's other factories do.
    sys.parsers = std::move(parsers);
    sys.installed = true;  // the hooks stay added
    ForgetVerifiedForTests();
}

}  // namespace Engine
