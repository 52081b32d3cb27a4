/*
 * Date and time checks. ParseDateTime treats a text of only blanks and separators as empty. It
 * then reads dates with the dd/MM/yyyy format and times with a regular expression, lets Qt's
 * validity checks reject impossible values, and writes the result as ISO text. CheckDateTime only
 * asks whether that succeeds, while HorarioOk goes to the rules library instead.
 */
#include "framework/core/consiste_time.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <QTime>

#include "rules/row_values.h"

namespace vnd::fw {

namespace {

std::optional<QTime> readTime(const QString& text) {
    // "HH:MM", "HH:MM:SS", or the same digits without the colons (never a mix of both).
    static const QRegularExpression form(QStringLiteral("^(\\d\\d)(:?)(\\d\\d)(?:\\2(\\d\\d))?$"));
    const QRegularExpressionMatch match = form.match(text.trimmed());
    if (!match.hasMatch()) return std::nullopt;
    const QTime time(match.captured(1).toInt(), match.captured(3).toInt(),
                     match.hasCaptured(4) ? match.captured(4).toInt() : 0);
    // QTime rejects hours past 23 or minutes and seconds past 59, so "2460" fails here although
    // the pattern matched.
    if (!time.isValid()) return std::nullopt;
    return time;
}

std::optional<QDate> readDate(const QString& text) {
    const QDate date = QDate::fromString(text, QStringLiteral("dd/MM/yyyy"));
    if (!date.isValid()) return std::nullopt;
    return date;
}

// A text made of nothing but mask blanks and separators: nothing was typed.
bool nothingTyped(const QString& text) {
    for (QChar c : text) {
        // An empty date mask such as "  /  /    " counts as nothing typed and gives an empty text.
        if (!c.isSpace() && c != u'/' && c != u':') return false;
    }
    return true;
}

}  // namespace

bool HorarioOk(const QString& text) { return rules::timeOfDayOk(text.trimmed().toStdString()); }

std::optional<QString> ParseDateTime(FieldType type, const QString& text) {
    if (type != FieldType::Date && type != FieldType::DateTime && type != FieldType::Time) {
        return std::nullopt;
    }
    if (nothingTyped(text)) return QString();
    const QString trimmed = text.trimmed();
    switch (type) {
        case FieldType::Date: {
            auto date = readDate(trimmed);
            if (!date) return std::nullopt;
            return date->toString(Qt::ISODate);
        }
        case FieldType::Time: {
            auto time = readTime(trimmed);
            if (!time) return std::nullopt;
            // ISO time text always carries seconds: "1230" gives "12:30:00".
            return time->toString(Qt::ISODate);
        }
        default: {
            const QString datePart = trimmed.section(u' ', 0, 0);
            // Everything after the first blank is the time part.
            const QString timePart = trimmed.section(u' ', 1).trimmed();
            auto date = readDate(datePart);
            if (!date) return std::nullopt;
            // A date-time typed without a time means midnight.
            QTime time(0, 0);
            if (!timePart.isEmpty()) {
                auto typed = readTime(timePart);
                // Here the time must have colons, so a date followed by "1230" fails although a
                // Time field accepts "1230".
                if (!typed || !timePart.contains(u':')) return std::nullopt;
                time = *typed;
            }
            return QDateTime(*date, time).toString(Qt::ISODate);
        }
    }
}

bool CheckDateTime(FieldType type, const QString& text) {
    return ParseDateTime(type, text).has_value();
}

}  // namespace vnd::fw
