/*
 * Hides only the first password value: "User=a;Password=xyz;Host=h" becomes
 * "User=a;Password=***;Host=h", and "Password=xyz" at the end becomes "Password=***".
 */
#include "framework/core/masked_connection_string.h"

namespace vnd::fw {

QString maskedConnectionString(const QString& connectionString) {
    static const QString marker = QStringLiteral("Password=");
    QString shown = connectionString;
    const qsizetype start = shown.indexOf(marker, 0, Qt::CaseInsensitive);
    if (start < 0) return shown;
    const qsizetype from = start + marker.size();
    qsizetype to = shown.indexOf(QLatin1Char(';'), from);
    if (to < 0) to = shown.size();
    for (qsizetype i = from; i < to; ++i) shown[i] = QLatin1Char('*');
    return shown;
}

}  // namespace vnd::fw
