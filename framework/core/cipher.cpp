/*
 * Enciphers and deciphers text with libsodium's XChaCha20-Poly1305 AEAD. The result is "v1:"
 * followed by Base64 of nonce, ciphertext and tag. Keys come from the host's cipher key: it is
 * hashed to a KDF master key, and a subkey is derived per context and id. Cripto and Uncripto use
 * the mode as the subkey id, while CriptoPlus and UncriptoPlus use another context with id 0.
 * Empty text passes through both ways unchanged.
 */
#include "framework/core/cipher.h"

#include <sodium.h>

#include <QByteArray>
#include <array>
#include <cstdint>
#include <string>

#include "framework/core/host_values.h"

namespace vnd::fw {

namespace {

// Decipher refuses text without this prefix as damaged.
const QString versionPrefix = QStringLiteral("v1:");
// Authenticated with every ciphertext, so decryption fails unless the same bytes are given.
constexpr unsigned char associatedData[] = {'v', '1'};
constexpr std::size_t nonceSize = crypto_aead_xchacha20poly1305_ietf_NPUBBYTES;
constexpr std::size_t tagSize = crypto_aead_xchacha20poly1305_ietf_ABYTES;

using Key = std::array<unsigned char, crypto_aead_xchacha20poly1305_ietf_KEYBYTES>;

// Contexts of the key derivation (exactly crypto_kdf_CONTEXTBYTES characters each).
constexpr char modeContext[] = "vndmodes";
constexpr char plusContext[] = "vndplus_";
// crypto_kdf needs contexts of exactly this length, so a wrong length fails the build.
static_assert(sizeof(modeContext) - 1 == crypto_kdf_CONTEXTBYTES);
static_assert(sizeof(plusContext) - 1 == crypto_kdf_CONTEXTBYTES);

void initialise() {
    // sodium_init may run again on each call; only a negative result is an error.
    if (sodium_init() < 0) throw CipherError("Não foi possível iniciar a biblioteca de cifragem.");
}

// The key of one mode: the host key hashed to a master key, and from it a subkey per mode.
Key deriveKey(const char* context, std::uint64_t subkeyId) {
    const QByteArray& hostKey = hostValues().cipherKey;
    if (hostKey.isEmpty()) {
        throw CipherError("A chave de criptografia não está configurada no sistema.");
    }
    std::array<unsigned char, crypto_kdf_KEYBYTES> master{};
    // Hashing allows a host key of any length and yields exactly the master key size the KDF
    // needs.
    crypto_generichash(master.data(), master.size(),
                       reinterpret_cast<const unsigned char*>(hostKey.constData()),
                       std::size_t(hostKey.size()), nullptr, 0);
    Key key{};
    crypto_kdf_derive_from_key(key.data(), key.size(), subkeyId, context, master.data());
    // The master key is wiped once the subkey is derived.
    sodium_memzero(master.data(), master.size());
    return key;
}

QString encipher(const QString& text, const char* context, std::uint64_t subkeyId) {
    if (text.isEmpty()) return text;
    initialise();
    Key key = deriveKey(context, subkeyId);
    const QByteArray plain = text.toUtf8();
    // Layout: nonce, then ciphertext of the same length as the UTF-8 text, then the tag.
    std::string sealed(nonceSize + std::size_t(plain.size()) + tagSize, '\0');
    auto* out = reinterpret_cast<unsigned char*>(sealed.data());
    // A random nonce per call, so the same text enciphers differently each time.
    randombytes_buf(out, nonceSize);
    unsigned long long sealedLength = 0;
    crypto_aead_xchacha20poly1305_ietf_encrypt(
        out + nonceSize, &sealedLength, reinterpret_cast<const unsigned char*>(plain.constData()),
        std::size_t(plain.size()), associatedData, sizeof associatedData, nullptr, out, key.data());
    sodium_memzero(key.data(), key.size());

    // The encoded length includes the terminating nul, which c_str below stops at.
    std::string encoded(sodium_base64_ENCODED_LEN(sealed.size(), sodium_base64_VARIANT_ORIGINAL),
                        '\0');
    sodium_bin2base64(encoded.data(), encoded.size(), out, sealed.size(),
                      sodium_base64_VARIANT_ORIGINAL);
    return versionPrefix + QString::fromLatin1(encoded.c_str());
}

QString decipher(const QString& text, const char* context, std::uint64_t subkeyId) {
    if (text.isEmpty()) return text;
    initialise();
    const CipherError damaged("O texto cifrado está danificado ou não é um texto cifrado.");
    if (!text.startsWith(versionPrefix)) throw damaged;
    // Base64 is pure ASCII, so Latin-1 keeps every byte.
    const QByteArray encoded = text.mid(versionPrefix.size()).toLatin1();
    // The decoded data is never longer than its Base64 text, so this buffer is enough.
    std::string sealed(std::size_t(encoded.size()), '\0');
    std::size_t sealedLength = 0;
    if (sodium_base642bin(reinterpret_cast<unsigned char*>(sealed.data()), sealed.size(),
                          encoded.constData(), std::size_t(encoded.size()), nullptr, &sealedLength,
                          nullptr, sodium_base64_VARIANT_ORIGINAL) != 0 ||
        sealedLength < nonceSize + tagSize) {
        throw damaged;
    }
    const auto* in = reinterpret_cast<const unsigned char*>(sealed.data());
    Key key = deriveKey(context, subkeyId);
    std::string plain(sealedLength - nonceSize - tagSize, '\0');
    unsigned long long plainLength = 0;
    const int result = crypto_aead_xchacha20poly1305_ietf_decrypt(
        reinterpret_cast<unsigned char*>(plain.data()), &plainLength, nullptr, in + nonceSize,
        sealedLength - nonceSize, associatedData, sizeof associatedData, in, key.data());
    sodium_memzero(key.data(), key.size());
    // A tag mismatch means the wrong key or changed text; no plaintext is returned.
    if (result != 0) {
        throw CipherError(
            "Não foi possível decifrar o texto: a chave de criptografia não confere ou o texto "
            "está danificado.");
    }
    return QString::fromUtf8(plain.data(), qsizetype(plainLength));
}

}  // namespace

QString Cripto(const QString& text, int mode) {
    // The mode goes through uint32 first, so -1 gives subkey id 4294967295 rather than a
    // sign-extended 64-bit value.
    return encipher(text, modeContext, std::uint64_t(std::uint32_t(mode)));
}

QString Uncripto(const QString& text, int mode) {
    return decipher(text, modeContext, std::uint64_t(std::uint32_t(mode)));
}

QString CriptoPlus(const QString& text) { return encipher(text, plusContext, 0); }

QString UncriptoPlus(const QString& text) { return decipher(text, plusContext, 0); }

}  // namespace vnd::fw
