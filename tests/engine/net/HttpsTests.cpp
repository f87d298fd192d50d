/*
 * Shows that the curl transport rejects an https server whose certificate it does not know, and
 * accepts it once that certificate is given as the CA. The certificate and key are written as PEM
 * files for the server to load, and the second transport reads the same certificate file. One
 * request is sent twice, with only the CA changed in between.
 */
#include <gtest/gtest.h>
#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <csignal>
#include <cstdio>
#include <thread>

#include "EngineTest.h"
#include "NetStepper.h"
#include "StorageTempFolder.h"
#include "engine/net/HttpClient.h"

namespace {

using Engine::HttpClient;
using Engine::HttpOutcome;

// A self-signed certificate for 127.0.0.1, made at run time so that no key is ever committed.
bool MakeCertificate(const std::string& certPath, const std::string& keyPath) {
    EVP_PKEY* key = EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256");
    X509* cert = X509_new();
    if (!key || !cert) return false;
    // The version field counts from zero, so 2 means X.509 version 3, the one that can carry
    // extensions.
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    // Starting a minute in the past makes the certificate valid as soon as it is used; it ends an
    // hour from now.
    X509_gmtime_adj(X509_getm_notBefore(cert), -60);
    X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
    X509_set_issuer_name(cert, name);
    X509V3_CTX ctx;
    X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
    // The client connects to an IP address, so the match needs an IP entry among the alternative
    // names. The CA flag and keyCertSign let the certificate vouch for itself, and
    // digitalSignature covers the handshake.
    for (const auto& [nid, value] : {std::pair{NID_subject_alt_name, "IP:127.0.0.1"},
                                     std::pair{NID_basic_constraints, "critical,CA:TRUE"},
                                     std::pair{NID_key_usage, "critical,digitalSignature,keyCertSign"}}) {
        X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
        if (!ext) return false;
        // X509_add_ext stores a copy, so the extension made here still has to be freed.
        X509_add_ext(cert, ext, -1);
        X509_EXTENSION_free(ext);
    }
    // Signing comes last because the signature covers the fields and extensions set above.
    bool ok = X509_sign(cert, key, EVP_sha256()) > 0;
    FILE* c = std::fopen(certPath.c_str(), "w");
    FILE* k = std::fopen(keyPath.c_str(), "w");
    ok = ok && c && k && PEM_write_X509(c, cert) && PEM_write_PrivateKey(k, key, nullptr, nullptr, 0, nullptr, nullptr);
    if (c) std::fclose(c);
    if (k) std::fclose(k);
    X509_free(cert);
    EVP_PKEY_free(key);
    return ok;
}

class Https : public TestSupport::EngineTest {};

TEST_F(Https, AnUntrustedCertificateGivesNoStatusAndTheTestsCaPasses) {
    std::signal(SIGPIPE, SIG_IGN);
    TestSupport::StorageTempFolder temp;
    const std::string cert = (temp.Path() / "cert.pem").string();
    const std::string key = (temp.Path() / "key.pem").string();
    ASSERT_TRUE(MakeCertificate(cert, key));
    httplib::SSLServer server(cert.c_str(), key.c_str());
    ASSERT_TRUE(server.is_valid());
    server.Get("/ok", [](const httplib::Request&, httplib::Response& res) { res.set_content("hello", "text/plain"); });
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread thread([&] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));

    const auto get = [&] {
        Engine::HttpRequest r;
        r.url = "https://127.0.0.1:" + std::to_string(port) + "/ok";
        r.timeoutSeconds = 5;
        auto t = HttpClient::Start(std::move(r));
        EXPECT_TRUE(TestSupport::RunUntil([&] { return t->IsDone(); }));
        return t->Result();
    };
    HttpClient::UseCurlTransport();
    // The handshake fails before any HTTP is exchanged, so there is no status to report.
    EXPECT_EQ(get().outcome, HttpOutcome::NoStatus);
    HttpClient::UseCurlTransport(cert);
    const auto trusted = get();
    EXPECT_EQ(trusted.outcome, HttpOutcome::Completed);
    EXPECT_EQ(trusted.text, "hello");

    // The checks made since the thread started are EXPECTs, so a failed one still reaches this
    // cleanup. Leaving the scope with a joinable thread would terminate the process.
    HttpClient::Shutdown();
    server.stop();
    thread.join();
}

}  // namespace
