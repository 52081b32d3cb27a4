#pragma once
// A QPlainTextEdit bound to a text or memo field. A memo made read-only in its .ui file stays
// read-only in every state.

#include <QPlainTextEdit>

#include "framework/controls/field_link.h"

namespace vnd::fw {

class MemoLink : public FieldLink {
    Q_OBJECT
public:
    MemoLink(QPlainTextEdit* memo, DataSource* source, const QString& fieldName);

protected:
    void showValue() override;
    void showEditable(bool editable) override;
    void storeValue(const RecordField& field) override;

private:
    QPlainTextEdit* memo() const { return static_cast<QPlainTextEdit*>(control()); }

    bool designReadOnly_;
};

}  // namespace vnd::fw
