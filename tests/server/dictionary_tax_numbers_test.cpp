// Check digits of CPF and CNPJ against numbers whose digits are known.

#include <gtest/gtest.h>

#include "server/dictionary/tax_numbers.h"

namespace vnd::server {
namespace {

// A 9-digit CPF base gains two check digits to make 11 digits, and a 12-digit CNPJ base gains two
// to make 14.
TEST(TaxNumbers, CheckDigitsOfKnownNumbers) {
    EXPECT_EQ(cpfWithCheckDigits("529982247"), "52998224725");
    EXPECT_EQ(cpfWithCheckDigits("111444777"), "11144477735");
    EXPECT_EQ(cnpjWithCheckDigits("000000000001"), "00000000000191");
    EXPECT_EQ(cnpjWithCheckDigits("112223330001"), "11222333000181");
}

// Besides valid numbers, each type is refused with a wrong check digit, the wrong length or
// punctuation.
TEST(TaxNumbers, Validation) {
    struct Case {
        const char* digits;
        bool cpf;
        bool valid;
    };
    // "52998224752" swaps the two correct check digits, and "11111111111" repeats one digit
    // throughout. Both must be invalid.
    for (const Case& c : {Case{"52998224725", true, true}, Case{"52998224724", true, false},
                          Case{"52998224752", true, false}, Case{"11111111111", true, false},
                          Case{"5299822472", true, false}, Case{"529.982.247-25", true, false},
                          Case{"11222333000181", false, true}, Case{"11222333000182", false, false},
                          Case{"00000000000000", false, false}, Case{"1122233300018", false, false},
                          Case{"11.222.333/0001-81", false, false}}) {
        EXPECT_EQ(c.cpf ? isValidCpf(c.digits) : isValidCnpj(c.digits), c.valid) << c.digits;
    }
}

// A base of the wrong length or with a non-digit must throw std::invalid_argument instead of
// producing a number.
TEST(TaxNumbers, RefusesBasesOfTheWrongShape) {
    EXPECT_THROW(cpfWithCheckDigits("12345678"), std::invalid_argument);
    EXPECT_THROW(cpfWithCheckDigits("12345678a"), std::invalid_argument);
    EXPECT_THROW(cnpjWithCheckDigits("1122233300011"), std::invalid_argument);
}

}  // namespace
}  // namespace vnd::server
