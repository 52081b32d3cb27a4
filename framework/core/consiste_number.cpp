#include "framework/core/consiste_number.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <stdexcept>
#include <string>

namespace vnd::fw {

namespace {

// Adds one unit in the last place to a string of decimal digits, carrying to the left.
void incrementDigits(std::string& digits) {
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return;
        }
        *it = '0';
    }
    digits.insert(digits.begin(), '1');
}

}  // namespace

double RoundDec(int decimals, double value) {
    if (decimals < 0) throw std::invalid_argument("Número de casas decimais negativo.");
    if (!std::isfinite(value)) return value;

    // The shortest fixed-point text that reads back as the value: 2.675 reads "2.675", not
    // the binary neighbour 2.67499999..., so halves are decided on what the user sees.
    std::array<char, 400> buffer{};
    auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(),
                                      std::fabs(value), std::chars_format::fixed);
    if (error != std::errc()) return value;
    const std::string text(buffer.data(), end);
    const auto point = text.find('.');
    std::string whole = text.substr(0, point);
    std::string fraction = point == std::string::npos ? std::string() : text.substr(point + 1);
    if (fraction.size() <= std::size_t(decimals)) return value;

    const bool roundUp = fraction[std::size_t(decimals)] >= '5';
    std::string digits = whole + fraction.substr(0, std::size_t(decimals));
    if (roundUp) incrementDigits(digits);
    if (decimals > 0) digits.insert(digits.size() - std::size_t(decimals), ".");

    double result = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), result);
    return value < 0 ? -result : result;
}

bool MaxNumber(const QString& text, int integerDigits, int decimals) {
    qsizetype i = 0;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) ++i;
    int before = 0;
    int after = 0;
    bool separatorSeen = false;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u',' || c == u'.') {
            if (separatorSeen || decimals <= 0) return false;
            separatorSeen = true;
        } else if (c >= u'0' && c <= u'9') {
            if (separatorSeen) {
                ++after;
            } else {
                ++before;
            }
        } else {
            return false;
        }
    }
    return before <= integerDigits && after <= decimals;
}

bool MaxNumber(const QString& text, int integerDigits, int decimals, QChar key, int selectionStart,
               int selectionLength) {
    if (key.category() == QChar::Other_Control) return true;
    const qsizetype start = std::clamp<qsizetype>(selectionStart, 0, text.size());
    const qsizetype length = std::clamp<qsizetype>(selectionLength, 0, text.size() - start);
    QString result = text;
    result.replace(start, length, key);
    return MaxNumber(result, integerDigits, decimals);
}

}  // namespace vnd::fw
