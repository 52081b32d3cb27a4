/*
 * Turns a stored value into the text a report prints. plainText gives the raw text: doubles in the
 * Brazilian form, integers as digits, strings as they are, and empty for anything else.
 * reportValueText then hides secrets, translates listed codes or applies the column's format. The
 * formats date, time, time:seconds and decimals:N are known; any other prints the text as stored.
 */
#include "framework/screens/report_values.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QTime>

#include "framework/core/masked_connection_string.h"

namespace vnd::fw {
namespace {

const QLocale& brazilian() {
    static const QLocale locale(QLocale::Portuguese, QLocale::Brazil);
    return locale;
}

QString plainText(const Value& value) {
    if (const auto* real = std::get_if<double>(&value))
        return brazilian().toString(*real, 'f', QLocale::FloatingPointShortest);
    if (const auto* whole = std::get_if<std::int64_t>(&value))
        return QString::number(qlonglong(*whole));
    if (const auto* text = std::get_if<std::string>(&value)) return QString::fromStdString(*text);
    return {};
}

// Times come as "HH:mm:ss", "HH:mm", as typed through the mask ("HHmm", "HHmmss") or as the
// time of a date and time; anything else is printed as stored.
QString timeText(const QString& stored, bool seconds) {
    QTime time;
    // The forms are tried in order and the first that reads wins: "0930" reads as HHmm and prints
    // as 09:30.
    for (const char* form : {"HH:mm:ss", "HH:mm", "HHmmss", "HHmm"}) {
        time = QTime::fromString(stored, QLatin1String(form));
        if (time.isValid()) break;
    }
    // Falls back to the time part of an ISO date and time.
    if (!time.isValid()) time = QDateTime::fromString(stored, Qt::ISODate).time();
    if (!time.isValid()) return stored;
    return time.toString(seconds ? QStringLiteral("HH:mm:ss") : QStringLiteral("HH:mm"));
}

QString dateText(const QString& stored) {
    // Only the first ten characters are read, so an ISO date and time keeps its date and drops the
    // time.
    QDate date = QDate::fromString(stored.left(10), Qt::ISODate);
    if (!date.isValid()) return stored;
    return date.toString(QStringLiteral("dd/MM/yyyy"));
}

QString formatted(const QString& format, const Value& value, const QString& stored) {
    if (format == QLatin1String("date")) return dateText(stored);
    if (format == QLatin1String("time")) return timeText(stored, false);
    if (format == QLatin1String("time:seconds")) return timeText(stored, true);
    if (format.startsWith(QLatin1String("decimals:"))) {
        bool number = std::holds_alternative<double>(value) ||
                      std::holds_alternative<std::int64_t>(value);
        double amount = 0;
        if (const auto* real = std::get_if<double>(&value)) amount = *real;
        if (const auto* whole = std::get_if<std::int64_t>(&value)) amount = double(*whole);
        // A value that is not a number is read as a number from its text. A text that does not
        // read as one is printed as stored.
        if (!number) amount = stored.toDouble(&number);
        if (!number) return stored;
        // The count of decimals follows "decimals:", so "decimals:2" prints 3.14159 as "3,14". A
        // count that does not read gives 0 decimals.
        return brazilian().toString(amount, 'f', format.mid(9).toInt());
    }
    return stored;
}

}  // namespace

QString reportValueText(const ReportColumn& column, const Value& value) {
    const QString stored = plainText(value);
    // The checks run in this order: secret first, then listed values, then the format. Under
    // "all", an empty value stays empty so that an unset secret is not shown as set.
    if (column.secret == QLatin1String("all")) return stored.isEmpty() ? QString() : kHiddenSecret;
    if (column.secret == QLatin1String("password")) return maskedConnectionString(stored);
    if (!column.values.empty()) {
        // A stored code the column does not list is printed as it is stored rather than lost.
        const auto shown = column.values.find(stored);
        return shown == column.values.end() ? stored : shown->second;
    }
    // An empty value prints empty before any format is applied.
    if (stored.isEmpty()) return {};
    return formatted(column.format, value, stored);
}

}  // namespace vnd::fw
