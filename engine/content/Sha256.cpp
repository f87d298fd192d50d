/*
 * Computes SHA-256 through one OpenSSL digest context that the object owns, from Update calls
 * closed by a single FinishHex.
 */
#include "engine/content/Sha256.h"

#include <openssl/evp.h>

namespace Engine {

Sha256::Sha256() : _ctx(EVP_MD_CTX_new()) { EVP_DigestInit_ex(static_cast<EVP_MD_CTX*>(_ctx), EVP_sha256(), nullptr); }

Sha256::~Sha256() { EVP_MD_CTX_free(static_cast<EVP_MD_CTX*>(_ctx)); }

void Sha256::Update(const void* data, std::size_t size) {
    EVP_DigestUpdate(static_cast<EVP_MD_CTX*>(_ctx), data, size);
}

std::string Sha256::FinishHex() {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_DigestFinal_ex(static_cast<EVP_MD_CTX*>(_ctx), digest, &length);
    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex;
    // Two digits a byte: the 32 bytes of a digest give 64 characters.
    hex.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        // The high half goes first, so the byte 0xAF gives 10 and 15, written "af".
        hex.push_back(kHex[digest[i] >> 4]);
        hex.push_back(kHex[digest[i] & 15]);
    }
    return hex;
}

std::string Sha256::Hex(std::string_view data) {
    Sha256 h;
    h.Update(data.data(), data.size());
    return h.FinishHex();
}

}  // namespace Engine
