#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace Engine {

// SHA-256 through libcrypto's EVP interface, fed piece by piece.
class Sha256 {
public:
    Sha256();
    ~Sha256();
    Sha256(const Sha256&) = delete;
    Sha256& operator=(const Sha256&) = delete;
    void Update(const void* data, std::size_t size);
    // Lower-case hex of the digest; the hasher is spent afterwards.
    std::string FinishHex();

    static std::string Hex(std::string_view data);

private:
    void* _ctx;  // EVP_MD_CTX*
};

}  // namespace Engine
