#pragma once
// Enciphering of stored passwords with an authenticated cipher (XChaCha20-Poly1305). The key
// of each mode is derived from the host configuration's cipher key, so a text enciphered in
// one mode can be read back only in the same mode with the same host key. Enciphered texts
// read "v1:" followed by Base64 of the random nonce and the ciphertext; an empty text stays
// empty both ways.

#include <QString>
#include <stdexcept>

namespace vnd::fw {

// Failure to encipher or decipher (no key configured, a damaged text, a wrong key or mode).
class CipherError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

QString Cripto(const QString& text, int mode);
QString Uncripto(const QString& text, int mode);

// Enciphers with the key reserved for passwords that other programs of the suite read back
// (the SMTP password); UncriptoPlus reads them.
QString CriptoPlus(const QString& text);
QString UncriptoPlus(const QString& text);

}  // namespace vnd::fw
