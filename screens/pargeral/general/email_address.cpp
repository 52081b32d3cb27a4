/*
 * Implements the e-mail test of the parameters screen, using the position of the at sign and of
 * the domain's first full stop.
 */
#include "screens/pargeral/general/email_address.h"

namespace vnd::screens {

bool ValidaEMail(const QString& text) {
    const QString address = text.trimmed().toUpper();
    const qsizetype at = address.indexOf(QLatin1Char('@'));
    if (at < 1) return false;
    const QString domain = address.mid(at + 1);
    return !domain.isEmpty() && domain.indexOf(QLatin1Char('.')) >= 2;
}

}  // namespace vnd::screens
