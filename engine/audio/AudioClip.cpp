/*
 * Reads WAV files and keeps only their format and length, as the header describes. Load checks a
 * relative path and resolves it under the assets folder, LoadFile reads the bytes, and ParseWav
 * walks the chunks until it reaches the sample data. The backend hears of a clip once it is filled
 * in and again when it is destroyed.
 */
#include "engine/audio/AudioClip.h"

#include <cstdint>
#include <fstream>
#include <sstream>

#include "engine/audio/AudioBackend.h"
#include "engine/data/AssetPaths.h"
#include "engine/data/AssetReference.h"

namespace Engine {

namespace {
// Little-endian, whatever the byte order of the machine. The casts to unsigned char stop bytes
// above 127 from being sign-extended. Bytes 44 AC 00 00 in hex give 44100. The caller must make
// sure four bytes exist at the offset.
std::uint32_t Read32(std::string_view b, std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}
std::uint16_t Read16(std::string_view b, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1]) << 8);
}
bool Fail(std::string* error, const char* why) {
    if (error) *error = why;
    return false;
}
}  // namespace

// Runs before the members are destroyed, so the backend can still read the clip's name and path.
AudioClip::~AudioClip() { Audio::Backend().ClipReleased(*this); }

std::optional<AudioClip::WavHeader> AudioClip::ParseWav(std::string_view b, std::string* error) {
    if (b.size() < 12 || b.substr(0, 4) != "RIFF" || b.substr(8, 4) != "WAVE") {
        Fail(error, "not a RIFF/WAVE file");
        return std::nullopt;
    }
    WavHeader header;
    bool haveFormat = false;
    std::size_t at = 12;
    // Continues only while a full chunk header of 8 bytes is left; a shorter tail is ignored.
    while (at + 8 <= b.size()) {
        const std::string_view id = b.substr(at, 4);
        // Held in 64 bits so that adding a size near the 32-bit limit to the offset below cannot
        // wrap around and pass the test.
        const std::uint64_t size = Read32(b, at + 4);
        const std::size_t body = at + 8;
        if (body + size > b.size()) {
            Fail(error, "a chunk runs past the end of the file");
            return std::nullopt;
        }
        if (id == "fmt ") {
            // The fields read below end at byte 16 of the chunk; longer format chunks are accepted
            // and the rest is skipped.
            if (size < 16) {
                Fail(error, "the format chunk is too short");
                return std::nullopt;
            }
            const int format = Read16(b, body);
            header.channels = Read16(b, body + 2);
            header.frequency = static_cast<int>(Read32(b, body + 4));
            const int bits = Read16(b, body + 14);
            if (format != 1 || bits != 16) {
                Fail(error, "not 16-bit PCM");
                return std::nullopt;
            }
            if (header.channels < 1 || header.channels > 2 || header.frequency < 8000 || header.frequency > 192000) {
                Fail(error, "unsupported channel count or sample rate");
                return std::nullopt;
            }
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat) {
                Fail(error, "the data chunk comes before the format chunk");
                return std::nullopt;
            }
            // One frame is 2 bytes per channel, so 176400 bytes of stereo make 44100 frames. The
            // channel count is known to be 1 or 2 here, because haveFormat is set only after that
            // check.
            header.samples = static_cast<int>(size / (2u * static_cast<unsigned>(header.channels)));
            return header;
        }
        at = body + size + (size & 1u);  // chunks are padded to an even size
    }
    Fail(error, haveFormat ? "no data chunk" : "no format chunk");
    return std::nullopt;
}

AudioClipRef AudioClip::LoadFile(const std::string& filePath, std::string name, std::string* error) {
    std::ifstream in(filePath, std::ios::binary);
    if (!in) {
        if (error) *error = "the file could not be opened";
        return nullptr;
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    const std::string text = bytes.str();
    const auto header = ParseWav(text, error);
    if (!header) return nullptr;
    // The constructor is private, which rules out make_shared.
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->_name = std::move(name);
    clip->_filePath = filePath;
    clip->_frequency = header->frequency;
    clip->_channels = header->channels;
    clip->_samples = header->samples;
    Audio::Backend().ClipLoaded(*clip);
    return clip;
}

AudioClipRef AudioClip::Load(std::string_view relativePath, std::string* error) {
    if (relativePath.empty() || !AssetReference::IsSafeRelativePath(relativePath)) {
        if (error) *error = "not a path under the assets folder";
        return nullptr;
    }
    const std::string relative(relativePath);
    return LoadFile(AssetPaths::Resolve(relative), relative, error);
}

}  // namespace Engine
