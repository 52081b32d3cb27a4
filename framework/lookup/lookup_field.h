#pragma once
// A code lookup field: a code edit, the read-only edit beside it that shows the name, a search
// button and the list the code is looked up in. The code edit is either bound to a code field
// of a record set (the name edit then to a name field of the same record) or an unbound filter
// edit; the bindings are read from the edits' field links.
//
// - Search: the list is filled with every row; after a pick the record set is put into edit
//   state when it is not editing, and the picked code and name are written.
// - Typing into the code edit clears the name, so that no name stands beside a code that was
//   not checked: while the record set edits, or always (ClearName).
// - Leaving the code edit runs check(): nothing unless the record set edits (a filter edit is
//   always checked); an empty code is accepted; otherwise the code is padded to its width,
//   looked up, and its code and name written. A code not found raises the message key as an
//   error that aborts (no key: the code is accepted and the name left empty). On any failure
//   the failure page is made current, the focus goes to the failure control and the error
//   propagates; the record set stays in edit state. The message of a code not found comes
//   before the focus moves, or after it (FailureOrder).

#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>

#include "framework/controls/btn_pesquisa.h"
#include "framework/core/messages.h"
#include "framework/lookup/lookup_list.h"

class QLineEdit;

namespace vnd {
class RecordSet;
}

namespace vnd::fw {

class LookupField : public QObject {
    Q_OBJECT
public:
    enum class ClearName { WhileEditing, Always };
    enum class FailureOrder { MessageThenFocus, FocusThenMessage };

    struct Settings {
        QLineEdit* codeEdit = nullptr;
        QLineEdit* nameEdit = nullptr;
        TBtnPesquisa* searchButton = nullptr;
        std::unique_ptr<LookupList> list;
        QString listCodeField;  // the code and the name in the list's rows
        QString listNameField;
        int width = 0;  // a typed code is padded with zeros on the left to it; 0: not padded
        const TMessages* messages = nullptr;  // holds notFoundKey
        QString notFoundKey;                  // empty: a code not found is accepted silently
        QWidget* failurePage = nullptr;       // made current on failure; null: no page change
        bool showCodePage = false;        // on failure, make the tab page holding the code current
        QWidget* failureFocus = nullptr;  // focused on failure; null: the code edit
        ClearName clearName = ClearName::WhileEditing;
        FailureOrder failureOrder = FailureOrder::MessageThenFocus;
    };

    // Lives as a child of the code edit. Throws std::invalid_argument when the code edit, the
    // name edit or the list is missing, or a message is asked for without its table.
    explicit LookupField(Settings settings);

    // The check made when the code edit is left; also called by before-post rules.
    void check();

private:
    RecordSet* recordSet() const;  // of the code edit's binding; null for a filter edit
    bool editing() const;
    QString code() const;
    void writeCode(const QString& code);
    void writeName(const QString& name);
    void typed();
    void picked(int row);
    void lookUp(const QString& typed);
    void failed();

    Settings settings_;
};

}  // namespace vnd::fw
