#include "framework/core/consiste_person.h"

namespace vnd::fw {

// Picks the CPF or CNPJ mask from a type letter, or by counting the digits of a document number in
// which only ".", "-" and "/" may separate them.
QString PictPess(const QString& personTypeOrDocument) {
    const QString text = personTypeOrDocument.trimmed();
    if (text.compare(u"F", Qt::CaseInsensitive) == 0) return CpfMask;
    if (text.compare(u"J", Qt::CaseInsensitive) == 0) return CnpjMask;
    qsizetype digits = 0;
    for (QChar c : text) {
        if (c.isDigit()) {
            ++digits;
        } else if (c != u'.' && c != u'-' && c != u'/') {
            return QString();
        }
    }
    // "123.456.789-01" has 11 digits and so takes the CPF mask.
    if (digits == 11) return CpfMask;
    if (digits == 14) return CnpjMask;
    return QString();
}

}  // namespace vnd::fw
