#pragma once
// A code lookup field: a code edit, the read-only edit beside it that shows the name, a search
// button and the list the code is looked up in. The code edit is bound to a code field of a
// record set (the name edit then to a name field of the same record), or it is an unbound
// edit: a filter, or an edit standing for a code of the row of a record set (RowCode: a product
// typed by its tree code while the row stores the product's internal code). The bindings are
// read from the edits' field links.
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
// - Copies: further fields of the row found are copied into the record with the code and the
//   name (an operation type's entry/exit flag); an emptied code, or a code not found and
//   accepted, empties them.
// - An edit standing for a row's code shows the row's field again whenever the row moves,
//   changes or leaves editing; typing in it puts the record set into edit state. A check
//   writes the code found into the shown field and the list's key into the row's key field;
//   an emptied edit empties both.
// - The lookup is a child of its code edit (LookupField::of). The code edit carries in the
//   dynamic property vndLookupFields the fields the lookup writes besides the edit's own
//   binding (a row's code, copies), so that a rule failing on one of them focuses the edit
//   (fw::boundControl).

#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

#include "framework/controls/btn_pesquisa.h"
#include "framework/controls/data_source.h"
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

    // An unbound code edit standing for a code of the row that `row` shows.
    struct RowCode {
        DataSource* row = nullptr;
        QString shownField;    // shown in the edit; takes the list's code (CDARVCOUVER)
        QString keyField;      // the code the row stores (CDPRODCOUVER)
        QString listKeyField;  // the list's field written into keyField (CDPRODUTO)
    };
    // A field of the list's row copied into a field of the record.
    struct Copy {
        QString listField;
        QString recordField;
    };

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
        std::optional<RowCode> rowCode;  // only with an unbound code edit
        std::vector<Copy> copies;        // written in the record of the code
    };

    // Lives as a child of the code edit. Throws std::invalid_argument when the code edit, the
    // name edit or the list is missing, a message is asked for without its table, or a row
    // code is given for a bound edit or without its record and fields.
    explicit LookupField(Settings settings);

    // The lookup of a code edit; null when it has none.
    static LookupField* of(const QWidget* codeEdit);

    QLineEdit* codeEdit() const { return settings_.codeEdit; }
    // Where the code is stored: the binding of the code edit, or the row's key field of an
    // edit standing for a row's code; no data source for a filter edit.
    DataSource* codeSource() const;
    QString codeField() const;
    // The text shown for a code that names no row; empty when such a code is accepted.
    QString notFoundText() const {
        return settings_.messages && !settings_.notFoundKey.isEmpty()
                   ? settings_.messages->Msg(settings_.notFoundKey)
                   : QString();
    }

    // The check made when the code edit is left; also called by before-post rules.
    void check();

private:
    RecordSet* recordSet() const;  // that stores the code; null for a filter edit
    bool editing() const;
    bool filter() const;
    QString code() const;
    void writeCode(const QString& code);
    void writeName(const QString& name);
    void writeFound(int row);
    void clearFound();
    void typed();
    void picked(int row);
    void lookUp(const QString& typed);
    void failed();
    void followRow();
    void showRow();

    Settings settings_;
};

}  // namespace vnd::fw
