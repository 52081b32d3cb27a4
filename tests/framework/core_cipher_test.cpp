/*
 * Checks the host-keyed text cipher: Cripto/Uncripto take a mode number and
 * CriptoPlus/UncriptoPlus take none, and each pair must undo only its own output. The fixture
 * installs a cipher key in the host values before each test and resets the host values afterwards,
 * so no key carries over between tests. Every check goes through the calls' return values or the
 * CipherError they throw.
 */
#include <gtest/gtest.h>

#include "framework/core/cipher.h"
#include "framework/core/host_values.h"

using namespace vnd::fw;

namespace {

class CoreCipher : public ::testing::Test {
protected:
    void SetUp() override { useKey("chave da configuração do host"); }
    // Resets to default-constructed host values rather than restoring what was there before SetUp.
    void TearDown() override { setHostValues({}); }

    static void useKey(const QByteArray& key) {
        HostValues values;
        values.cipherKey = key;
        setHostValues(values);
    }
};

}  // namespace

TEST_F(CoreCipher, RoundTripsAsciiAndAccentedTexts) {
    for (const QString& text : {QString("senha123"), QString("Senha çãé ÁÕ ü ß €"),
                                QString(" com espaços "), QString(1000, u'x')}) {
        // Negative and unusual modes must round-trip as well, so the mode is not limited to a
        // small set.
        for (int mode : {0, 1, 7, -3}) {
            const QString ciphered = Cripto(text, mode);
            EXPECT_TRUE(ciphered.startsWith("v1:"));
            // The ciphered text must not contain the plain text anywhere, even the 1000-character
            // run of 'x'.
            EXPECT_FALSE(ciphered.contains(text));
            EXPECT_EQ(Uncripto(ciphered, mode), text);
        }
        const QString plus = CriptoPlus(text);
        EXPECT_TRUE(plus.startsWith("v1:"));
        EXPECT_EQ(UncriptoPlus(plus), text);
    }
}

TEST_F(CoreCipher, EmptyTextStaysEmpty) {
    EXPECT_EQ(Cripto("", 1), "");
    EXPECT_EQ(Uncripto("", 1), "");
    EXPECT_EQ(CriptoPlus(""), "");
}

// Two calls with the same text and mode must give different output, so equal outputs cannot reveal
// equal inputs.
TEST_F(CoreCipher, SameTextEnciphersDifferentlyEachTime) {
    EXPECT_NE(Cripto("senha", 1), Cripto("senha", 1));
}

// A text ciphered with mode 1 must be refused when read with mode 2, by the Plus routine, or after
// the key changes. The reverse, Plus output read by Uncripto, must be refused too.
TEST_F(CoreCipher, RefusesAWrongKeyModeOrRoutine) {
    const QString ciphered = Cripto("senha", 1);
    EXPECT_THROW(Uncripto(ciphered, 2), CipherError);
    EXPECT_THROW(UncriptoPlus(ciphered), CipherError);
    EXPECT_THROW(Uncripto(CriptoPlus("senha"), 0), CipherError);
    useKey("outra chave");
    EXPECT_THROW(Uncripto(ciphered, 1), CipherError);
}

TEST_F(CoreCipher, RefusesDamagedTexts) {
    const QString ciphered = Cripto("senha", 1);
    QString flipped = ciphered;
    // Swaps in a different letter at index 10, past the 3-character "v1:" prefix, so the body
    // always changes.
    flipped[10] = flipped[10] == u'A' ? u'B' : u'A';
    for (const QString& damaged :
         {flipped, ciphered.left(ciphered.size() - 4), QString("v1:"), QString("v1:!!!"),
          QString("senha"), QString("v2:") + ciphered.mid(3), ciphered + "AAAA"}) {
        EXPECT_THROW(Uncripto(damaged, 1), CipherError) << damaged.toStdString();
    }
}

TEST_F(CoreCipher, RefusesToWorkWithoutAKey) {
    const QString ciphered = Cripto("senha", 1);
    // Once the key is removed, both enciphering and reading an existing text throw.
    useKey({});
    EXPECT_THROW(Cripto("senha", 1), CipherError);
    EXPECT_THROW(Uncripto(ciphered, 1), CipherError);
}
