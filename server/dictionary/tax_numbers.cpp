/*
 * Computes and checks the two modulo-11 check digits of CPF and CNPJ numbers given as plain digit
 * strings. A completer checks the base's length and digits, appends the first check digit, then
 * computes the second over the base plus that first digit. The validators rerun a completer on all
 * but the last two digits and compare its result with the whole input.
 */
#include "server/dictionary/tax_numbers.h"

#include <algorithm>
#include <array>
#include <span>
#include <stdexcept>

namespace vnd::server {

namespace {

bool allDigits(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
}

// Modulo 11 with the given weights, one per digit: 0 for a remainder below 2, else 11 minus it.
char checkDigit(std::string_view digits, std::span<const int> weights) {
    int sum = 0;
    // Reads exactly weights.size() digits, so the caller must supply at least that many. For CPF
    // base 123456789 the first sum is 210, remainder 1, digit 0. Over 1234567890 the second sum is
    // 255, remainder 2, digit 9, giving 12345678909.
    for (std::size_t i = 0; i < weights.size(); ++i) sum += (digits[i] - '0') * weights[i];
    const int remainder = sum % 11;
    return static_cast<char>('0' + (remainder < 2 ? 0 : 11 - remainder));
}

std::string withCheckDigits(std::string_view base, std::span<const int> firstWeights,
                            std::span<const int> secondWeights, const char* what) {
    if (base.size() != firstWeights.size() || !allDigits(base)) {
        throw std::invalid_argument(what);
    }
    std::string number(base);
    number += checkDigit(number, firstWeights);
    // The second weights are one longer than the first, so this sum also covers the check digit
    // just appended.
    number += checkDigit(number, secondWeights);
    return number;
}

constexpr std::array<int, 9> cpfFirst{10, 9, 8, 7, 6, 5, 4, 3, 2};
constexpr std::array<int, 10> cpfSecond{11, 10, 9, 8, 7, 6, 5, 4, 3, 2};
constexpr std::array<int, 12> cnpjFirst{5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
constexpr std::array<int, 13> cnpjSecond{6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};

bool isValid(std::string_view digits, std::size_t length,
             std::string (*complete)(std::string_view)) {
    if (digits.size() != length || !allDigits(digits)) return false;
    if (std::all_of(digits.begin(), digits.end(), [&](char ch) { return ch == digits[0]; })) {
        return false;
    }
    // The length test above keeps the base at exactly the completer's size, so the completer
    // cannot throw here.
    return complete(digits.substr(0, length - 2)) == digits;
}

}  // namespace

std::string cpfWithCheckDigits(std::string_view nineDigits) {
    return withCheckDigits(nineDigits, cpfFirst, cpfSecond, "CPF sem os nove dígitos");
}

std::string cnpjWithCheckDigits(std::string_view twelveDigits) {
    return withCheckDigits(twelveDigits, cnpjFirst, cnpjSecond, "CNPJ sem os doze dígitos");
}

bool isValidCpf(std::string_view digits) { return isValid(digits, 11, cpfWithCheckDigits); }

bool isValidCnpj(std::string_view digits) { return isValid(digits, 14, cnpjWithCheckDigits); }

}  // namespace vnd::server
