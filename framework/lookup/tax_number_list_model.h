#pragma once
// A list of people (clients) whose tax-number column is shown formatted with the edit mask of
// each row's person type (PictPess: CPF for "F", CNPJ for "J"); the stored value (EditRole)
// stays as it is, so picking and reading rows are unchanged.

#include <QIdentityProxyModel>
#include <QString>

namespace vnd::fw {

class TaxNumberListModel : public QIdentityProxyModel {
    Q_OBJECT
public:
    TaxNumberListModel(QString taxNumberField, QString personTypeField, QObject* parent = nullptr);

    QVariant data(const QModelIndex& index, int role) const override;

private:
    QString taxNumberField_;
    QString personTypeField_;
};

// The stored characters laid into a classic edit mask ("999.999.999-99;0; "): each placeholder
// takes the next character, the mask's literals are inserted. A text that does not fill the
// placeholders exactly is returned unchanged.
QString formatWithMask(const QString& stored, const QString& classicMask);

}  // namespace vnd::fw
