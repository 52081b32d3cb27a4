/*
 * Parses and composes connection strings. parseConnectionString walks the text one part at a time.
 * It looks for the next "=" and ";": a part with no "=" before its ";" becomes a bare key, and any
 * other part has its value read by readValue, which also handles quoted values.
 * composeConnectionString writes the pairs back and quotes each value that needsQuotes flags, so
 * that parsing the result gives the same values again.
 */
#include "framework/core/connection_string.h"

namespace vnd::fw {

namespace {

// Reads a value from `pos` up to the next ";" outside quotes; leaves `pos` after the ";".
QString readValue(const QString& text, qsizetype& pos) {
    while (pos < text.size() && text[pos] == u' ') ++pos;
    // A value opening with a double or single quote runs to the matching quote; with no closing
    // quote it runs to the end of the text.
    if (pos < text.size() && (text[pos] == u'"' || text[pos] == u'\'')) {
        const QChar quote = text[pos++];
        QString value;
        while (pos < text.size()) {
            if (text[pos] == quote) {
                // A doubled quote inside the quotes stands for one quote character, so "a""b"
                // reads as a"b.
                if (pos + 1 < text.size() && text[pos + 1] == quote) {
                    value += quote;
                    pos += 2;
                    continue;
                }
                ++pos;
                break;
            }
            value += text[pos++];
        }
        // Anything between the closing quote and the next ";" is discarded, so "x" y;Z=1 gives x
        // and then moves on to Z.
        const qsizetype end = text.indexOf(u';', pos);
        pos = end < 0 ? text.size() : end + 1;
        return value;
    }
    const qsizetype end = text.indexOf(u';', pos);
    const QString value = text.mid(pos, end < 0 ? -1 : end - pos).trimmed();
    pos = end < 0 ? text.size() : end + 1;
    return value;
}

// Unquoted values are trimmed and a leading quote would start quoted reading, so both cases must
// be quoted to survive a round trip.
bool needsQuotes(const QString& value) {
    return value.contains(u';') || value.contains(u'=') || value.contains(u'"') ||
           value != value.trimmed() || value.startsWith(u'\'');
}

}  // namespace

ConnectionPairs parseConnectionString(const QString& text) {
    ConnectionPairs pairs;
    qsizetype pos = 0;
    while (pos < text.size()) {
        const qsizetype equals = text.indexOf(u'=', pos);
        const qsizetype semicolon = text.indexOf(u';', pos);
        // In "A;B=1" the ";" at 1 comes before the "=" at 3, so A is read as a key with an empty
        // value.
        if (equals < 0 || (semicolon >= 0 && semicolon < equals)) {
            const qsizetype end = semicolon < 0 ? text.size() : semicolon;
            const QString key = text.mid(pos, end - pos).trimmed();
            if (!key.isEmpty()) pairs.append({key, QString()});
            // Past the last part this leaves pos at size + 1, which ends the loop.
            pos = end + 1;
            continue;
        }
        const QString key = text.mid(pos, equals - pos).trimmed();
        pos = equals + 1;
        const QString value = readValue(text, pos);
        if (!key.isEmpty()) pairs.append({key, value});
    }
    return pairs;
}

QString composeConnectionString(const ConnectionPairs& pairs) {
    QStringList parts;
    for (const auto& [key, value] : pairs) {
        if (key.trimmed().isEmpty()) continue;
        QString written = value;
        if (needsQuotes(value)) {
            written.replace(u'"', QStringLiteral("\"\""));
            written = u'"' + written + u'"';
        }
        parts << key.trimmed() + u'=' + written;
    }
    return parts.join(u';');
}

}  // namespace vnd::fw
