#include "engine/net/AddressPolicy.h"

#include <curl/curl.h>

#include <memory>
#include <string>

namespace Engine {

namespace {

struct UrlDeleter {
    void operator()(CURLU* u) const { curl_url_cleanup(u); }
};

// True when the part is there (a present but empty user-info still counts as present).
bool HasPart(CURLU* url, CURLUPart part) {
    char* value = nullptr;
    const CURLUcode code = curl_url_get(url, part, &value, 0);
    if (value) curl_free(value);
    return code == CURLUE_OK;
}

std::string GetPart(CURLU* url, CURLUPart part) {
    char* value = nullptr;
    std::string out;
    if (curl_url_get(url, part, &value, 0) == CURLUE_OK && value) out = value;
    if (value) curl_free(value);
    return out;
}

}  // namespace

bool IsAllowedAddress(std::string_view url, bool allowFile) {
    if (url.empty()) return false;
    // Control characters and spaces never belong in an address; curl would refuse most anyway.
    for (const char c : url)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return false;
    std::unique_ptr<CURLU, UrlDeleter> parsed(curl_url());
    if (!parsed) return false;
    const std::string text(url);
    if (curl_url_set(parsed.get(), CURLUPART_URL, text.c_str(), 0) != CURLUE_OK) return false;
    if (HasPart(parsed.get(), CURLUPART_USER) || HasPart(parsed.get(), CURLUPART_PASSWORD) ||
        HasPart(parsed.get(), CURLUPART_OPTIONS) || HasPart(parsed.get(), CURLUPART_QUERY) ||
        HasPart(parsed.get(), CURLUPART_FRAGMENT))
        return false;
    // curl accepts "http://host?x" with an empty query as having none; refuse the marks outright.
    if (text.find_first_of("?#") != std::string::npos) return false;
    const std::string scheme = GetPart(parsed.get(), CURLUPART_SCHEME);
    const std::string host = GetPart(parsed.get(), CURLUPART_HOST);
    const std::string path = GetPart(parsed.get(), CURLUPART_PATH);
    if (scheme == "https") return !host.empty();
    if (scheme == "http") return host == "127.0.0.1";
    if (scheme == "file") return allowFile && (host.empty() || host == "localhost") && !path.empty() && path[0] == '/';
    return false;
}

}  // namespace Engine
