#pragma once
// Check digits of the Brazilian tax numbers: CPF (persons, 11 digits) and CNPJ (companies,
// 14 digits), both written as digits only.

#include <string>
#include <string_view>

namespace vnd::server {

// The nine digits of a CPF followed by its two check digits. Throws std::invalid_argument
// unless given exactly nine digits.
std::string cpfWithCheckDigits(std::string_view nineDigits);
// The twelve digits of a CNPJ (company root and branch number) followed by its two check
// digits. Throws std::invalid_argument unless given exactly twelve digits.
std::string cnpjWithCheckDigits(std::string_view twelveDigits);

// Whether the text is a CPF, or a CNPJ, with correct check digits. Numbers made of one digit
// repeated pass the arithmetic but are not issued, and are refused.
bool isValidCpf(std::string_view digits);
bool isValidCnpj(std::string_view digits);

}  // namespace vnd::server
