#pragma once
// Self-signed TLS certificates made at test time with the openssl command, in a folder of
// their own removed with the object: "loopback" names 127.0.0.1 and localhost, "other" names
// only another host. Each is its own authority, so its certificate file is also the CA file
// that verifies it.

#include <filesystem>
#include <string>

namespace vnd::testing {

class SelfSignedCertificates {
public:
    SelfSignedCertificates();
    ~SelfSignedCertificates();
    SelfSignedCertificates(const SelfSignedCertificates&) = delete;
    SelfSignedCertificates& operator=(const SelfSignedCertificates&) = delete;

    // PEM files of the certificate and of its private key.
    std::string cert(const std::string& name) const;
    std::string key(const std::string& name) const;
    const std::filesystem::path& folder() const { return dir_; }

private:
    void make(const std::string& name, const std::string& altNames) const;

    std::filesystem::path dir_;
};

}  // namespace vnd::testing
