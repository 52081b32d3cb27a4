#pragma once
// The code lookups of the "Integração Contas a Receber" tab, each a fw::LookupField on its
// code edit: the current account (3), the write-off type (2), the receivable type (6), the
// adjustment types (4, of kind "A" or "D"), the client by its registration number, the form
// of payment (2), on the payment types, the branch's payment types and the branch record; the
// output operation (2, copying its entry/exit mark) and the output series of the branch
// record's own branch (kept as typed when unknown, copying the company and registrations of
// the series, which are those of that branch as FILIAL has them now).

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

#include "framework/core/messages.h"

class QWidget;

namespace vnd::fw {
class DataSource;
}

namespace vnd::screens {

class ReceivablesLookups : public QObject {
    Q_OBJECT
public:
    // Built after the controls exist, before FormCreate binds them. `branch` gives the branch
    // of the branch record (padded), whose series are listed.
    // `paymentTypes` shows cdsTIPORECE, whose client is chosen by its tax number.
    ReceivablesLookups(QWidget* page, const fw::TMessages& messages,
                       std::function<QString()> branch, fw::DataSource* paymentTypes);
    ~ReceivablesLookups() override;

    // The exit check of the lookup on the named code edit; std::logic_error for an edit
    // without one.
    void check(const char* codeEdit) const;
    // The check of the client's tax number.
    void checkClient() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace vnd::screens
