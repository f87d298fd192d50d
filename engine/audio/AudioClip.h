#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

// A sound read from a 16-bit PCM WAV file under the assets folder. Only the header is kept: the
// recording backend needs the length, and the mixer reads the samples from the file itself.
class AudioClip {
public:
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& name() const { return _name; }          // the path under the assets folder
    const std::string& filePath() const { return _filePath; }  // the file on disk
    int frequency() const { return _frequency; }
    int channels() const { return _channels; }
    int samples() const { return _samples; }  // sample frames
    float length() const { return _frequency > 0 ? static_cast<float>(_samples) / static_cast<float>(_frequency) : 0.0f; }

    // Reads the header of assets/<relativePath>. A missing, unsafe or unreadable file gives none,
    // with the reason in `error`.
    static std::shared_ptr<const AudioClip> Load(std::string_view relativePath, std::string* error = nullptr);
    // The same from a file named directly (tools and tests).
    static std::shared_ptr<const AudioClip> LoadFile(const std::string& filePath, std::string name,
                                                     std::string* error = nullptr);

    struct WavHeader {
        int frequency = 0;
        int channels = 0;
        int samples = 0;
    };
    // Checks a whole WAV file held in memory: RIFF/WAVE, a PCM "fmt " chunk of 16-bit samples with
    // 1 or 2 channels, and a "data" chunk that fits the file. None with the reason otherwise.
    static std::optional<WavHeader> ParseWav(std::string_view bytes, std::string* error = nullptr);

private:
    AudioClip() = default;
    std::string _name;
    std::string _filePath;
    int _frequency = 0;
    int _channels = 0;
    int _samples = 0;
};

using AudioClipRef = std::shared_ptr<const AudioClip>;

}  // namespace Engine
