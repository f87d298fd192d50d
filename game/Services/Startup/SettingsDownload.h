#pragma once
#include "Services/Startup/DownloadedSettings.h"
#include "engine/content/ContentPacks.h"
#include "engine/services/CrashReporter.h"

namespace TulverminkRemaster::Services {

// Start-up's settings downloads: a GlobalData or CharacterSettings published as downloadable
// content under its label. The load is started and not waited for; when it ends, a handler in
// the content pump (the main thread) applies the text through the strict reader and the asset's
// rules, or logs why the shipped asset stays. Nothing here is an error: a device without the
// download plays on the shipped settings.
class SettingsDownload {
public:
    static constexpr const char* GlobalDataLabel = "RemoteSettings_GlobalData";
    static constexpr const char* CharacterSettingsLabel = "RemoteSettings_CharacterSettings";

    // The content parsers of both types keep the pack's text for the handler, which reads it
    // strictly; registered once per process.
    static void RegisterParsers();

    template <class T>
    static Engine::ContentHandle Start(const char* label, const Engine::Object* owner) {
        RegisterParsers();
        Engine::ContentHandle op = Engine::ContentPacks::LoadAssetsAsync(label, T::TypeName);
        op->AddCompleted(
            [](const Engine::ContentOperation& done) {
                try {
                    if (done.Status() != Engine::ContentStatus::Succeeded) {
                        DownloadedSettings::Failed<T>(done.Error());
                        return;
                    }
                    const auto* text = Engine::ContentPacks::FirstAsset<DownloadedText>(done);
                    DownloadedSettings::Apply<T>(text->text, text->source);
                } catch (...) {
                    Engine::CrashReporter::RecordNonFatal(std::current_exception());
                }
            },
            owner);
        return op;
    }

private:
    struct DownloadedText {
        std::string source;  // "<pack file>#<key>"
        std::string text;
    };
};

}  // namespace TulverminkRemaster::Services
