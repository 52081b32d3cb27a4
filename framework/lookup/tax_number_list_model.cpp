/*
 * Shows the tax-number column of a client list laid into the edit mask of each row's person type,
 * leaving every other column and role as the source gives it. data asks PictPess for the mask of
 * the row's person-type value and passes it, with the stored text, to formatWithMask, which places
 * each stored character at a mask placeholder.
 */
#include "framework/lookup/tax_number_list_model.h"

#include "framework/core/consiste_person.h"
#include "framework/core/model_roles.h"

namespace vnd::fw {
namespace {

bool isPlaceholder(QChar c) { return QStringLiteral("90#AaCcLl").contains(c); }
bool isCaseOrBlankDirective(QChar c) { return c == u'>' || c == u'<' || c == u'!'; }

}  // namespace

TaxNumberListModel::TaxNumberListModel(QString taxNumberField, QString personTypeField,
                                       QObject* parent)
    : QIdentityProxyModel(parent),
      taxNumberField_(std::move(taxNumberField)),
      personTypeField_(std::move(personTypeField)) {}

// Only the DisplayRole of the tax-number column changes; a source without a person-type column,
// and any other cell, passes through as is.
QVariant TaxNumberListModel::data(const QModelIndex& index, int role) const {
    const QVariant value = QIdentityProxyModel::data(index, role);
    const QAbstractItemModel* rows = sourceModel();
    if (role != Qt::DisplayRole || !rows || !index.isValid()) return value;
    if (index.column() != fieldColumn(*rows, taxNumberField_)) return value;
    const int typeColumn = fieldColumn(*rows, personTypeField_);
    if (typeColumn < 0) return value;
    const QString personType = rows->index(index.row(), typeColumn).data(Qt::EditRole).toString();
    return formatWithMask(value.toString(), PictPess(personType));
}

// Example: mask "999.999.999-99;0; " and "12345678901" give "123.456.789-01". Ten characters run
// out at the eleventh placeholder and twelve leave one over, and both cases return the stored
// text.
QString formatWithMask(const QString& stored, const QString& classicMask) {
    const QString mask = classicMask.section(u';', 0, 0);
    if (mask.isEmpty()) return stored;
    QString shown;
    qsizetype next = 0;
    for (qsizetype i = 0; i < mask.size(); ++i) {
        const QChar c = mask.at(i);
        if (c == u'\\' && i + 1 < mask.size()) {
            shown += mask.at(++i);
        } else if (isPlaceholder(c)) {
            if (next >= stored.size()) return stored;
            shown += stored.at(next++);
        } else if (c == u'_') {
            shown += u' ';
        } else if (!isCaseOrBlankDirective(c)) {
            shown += c;
        }
    }
    return next == stored.size() ? shown : stored;
}

}  // namespace vnd::fw
