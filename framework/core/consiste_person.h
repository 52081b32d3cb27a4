#pragma once
// Edit masks of Brazilian tax documents.

#include <QString>

namespace vnd::fw {

inline const QString CpfMask = QStringLiteral("999.999.999-99;0; ");
inline const QString CnpjMask = QStringLiteral("99.999.999/9999-99;0; ");

// The edit mask for a tax document, chosen by the person type ("F" individual: CPF; "J"
// company: CNPJ) or, given a document number, by its count of digits (11: CPF; 14: CNPJ).
// Anything else gives an empty mask, so the text is shown as stored.
QString PictPess(const QString& personTypeOrDocument);

}  // namespace vnd::fw
