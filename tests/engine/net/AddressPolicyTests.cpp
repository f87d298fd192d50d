/*
 * Runs a table of addresses through IsAllowedAddress, each with the flag that admits file
 * addresses.
 */
#include <gtest/gtest.h>

#include "engine/net/AddressPolicy.h"

namespace {

TEST(AddressPolicy, OnlyHttpsAndLoopbackHttpWithoutCredentialsOrQuery) {
    struct Row {
        const char* url;
        bool allowFile;
        bool allowed;
    };
    const Row rows[] = {
        {"https://api.example.com/api/", false, true},
        {"https://api.example.com:8443/api/getuser", false, true},
        {"http://127.0.0.1:8787/api/", false, true},
        {"http://localhost:8787/api/", false, false},
        {"http://api.example.com/api/", false, false},
        {"http://10.0.0.1/api/", false, false},
        {"https://user:pw@api.example.com/api/", false, false},
        {"https://user@api.example.com/api/", false, false},
        {"https://api.example.com/api/?token=x", false, false},
        {"https://api.example.com/api/#frag", false, false},
        {"ftp://api.example.com/", false, false},
        {"api.example.com/api/", false, false},
        {"", false, false},
        {"https://api.example.com/a b", false, false},
        {"file:///tmp/packs/", false, false},
        {"file:///tmp/packs/", true, true},
        {"file://otherhost/tmp/", true, false},
    };
    for (const Row& row : rows) EXPECT_EQ(Engine::IsAllowedAddress(row.url, row.allowFile), row.allowed) << row.url;
}

}  // namespace
