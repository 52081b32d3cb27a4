/*
 * Creates a private folder under /tmp and, by running the openssl command, fills it with two
 * certificate and key pairs; cert and key only build paths inside it, and the folder goes with the
 * object.
 */
#include "tests/support/self_signed_certificates.h"

#include <cstdlib>
#include <stdexcept>

namespace vnd::testing {

SelfSignedCertificates::SelfSignedCertificates() {
    char pattern[] = "/tmp/vnd-tls-test.XXXXXX";
    if (::mkdtemp(pattern) == nullptr) throw std::runtime_error("mkdtemp falhou");
    dir_ = pattern;
    make("loopback", "IP:127.0.0.1,DNS:localhost");
    make("other", "DNS:outro.example");
}

SelfSignedCertificates::~SelfSignedCertificates() { std::filesystem::remove_all(dir_); }

std::string SelfSignedCertificates::cert(const std::string& name) const {
    return (dir_ / (name + ".pem")).string();
}

std::string SelfSignedCertificates::key(const std::string& name) const {
    return (dir_ / (name + ".key")).string();
}

void SelfSignedCertificates::make(const std::string& name, const std::string& altNames) const {
    // -nodes leaves the key unencrypted, and -days 2 keeps the certificate valid for the test run;
    // the paths are single-quoted for the shell.
    const std::string command =
        "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 2 "
        "-subj /CN=vnd-teste -addext subjectAltName=" +
        altNames + " -keyout '" + key(name) + "' -out '" + cert(name) + "' 2>/dev/null";
    // A nonzero exit status, including a missing openssl command, throws.
    if (std::system(command.c_str()) != 0) {
        throw std::runtime_error("openssl não gerou o certificado de teste " + name);
    }
}

}  // namespace vnd::testing
