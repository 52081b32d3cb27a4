#pragma once
// A record's client chosen by the client's tax number: the user types the tax number (CPF or
// CNPJ) in an unbound mask edit, while the record stores the client's code. The list's rows
// carry the code, the name, the tax number and the person type ("F" or "J") under the same
// field names as the record.
//
// - Entering the edit gives it back its own (generic) mask with the digits it shows, so that a
//   tax number of the other person type can be typed over a CPF or a CNPJ; leaving it while
//   the record set does not edit shows the record's client again.
// - Typing puts the record set into edit state when it is not editing and clears the name.
// - Leaving the edit while the record set edits: an emptied tax number empties the client
//   (code, name, tax number and person type); a client picked from the list without a tax
//   number stays. Otherwise the client of that tax number is looked up (the record's own
//   client first, when several clients share the number). Found: those four fields take the
//   client's values, the edit takes the mask of its person type (PictPess) and shows the
//   stored tax number. Not found: the tab page holding the edit is made current (with
//   showEditPage), the message key is raised as an error that aborts, the focus stays in the
//   edit and the record set keeps editing. Any other error of the lookup fails the same way.
// - A pick from the search button's list (every row, all flag "T", the tax numbers shown with
//   the mask of their person type) sets the same fields, mask and text, putting the record set
//   into edit state first.

#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>

#include "framework/controls/btn_pesquisa.h"
#include "framework/controls/data_source.h"
#include "framework/core/messages.h"
#include "framework/lookup/lookup_list.h"
#include "framework/lookup/tax_number_list_model.h"

class QLineEdit;

namespace vnd::fw {

class TaxNumberLookup : public QObject {
    Q_OBJECT
public:
    struct Settings {
        QLineEdit* taxNumberEdit = nullptr;  // unbound
        TBtnPesquisa* searchButton = nullptr;
        DataSource* record = nullptr;         // shows the record set that stores the client
        std::unique_ptr<LookupList> list;     // looked up by tax number
        QString codeField;                    // the client's code, e.g. CDCLIENTE
        QString nameField;                    // e.g. NMRAZSOCCLIE
        QString taxNumberField;               // e.g. NRINSJURCLIE
        QString personTypeField;              // e.g. IDTPIJURCLIE
        const TMessages* messages = nullptr;  // holds notFoundKey
        QString notFoundKey;
        bool showEditPage = false;  // on failure, make the tab page holding the edit current
    };

    // Lives as a child of the tax-number edit. Throws std::invalid_argument when the edit, the
    // record, the list or the message table is missing.
    explicit TaxNumberLookup(Settings settings);

    // Where the client's code is stored, as LookupField names it: the record and its code field.
    DataSource* codeSource() const { return settings_.record; }
    const QString& codeField() const { return settings_.codeField; }
    // The text shown for a code that names no row; empty when such a code is accepted.
    QString notFoundText() const {
        return settings_.messages && !settings_.notFoundKey.isEmpty()
                   ? settings_.messages->Msg(settings_.notFoundKey)
                   : QString();
    }

    // The check made when the edit is left; also called by before-post rules.
    void check();
    // Shows the record's client: the mask of its person type (the edit's own mask for an
    // unknown type) and its stored tax number.
    void showClient();

private:
    RecordSet* recordSet() const;
    bool editing() const;
    QString read(const QString& field) const;
    void write(const QString& field, const QString& value) const;
    void typed();
    void picked(int row);
    void takeRow(int row);
    // The row of the record's client among the rows found, else the first.
    int rowToTake();
    void clearClient();
    void failed();
    void entered();

    Settings settings_;
    QString genericMask_;                      // the edit's own mask, taken at construction
    TaxNumberListModel* shownList_ = nullptr;  // the list as the search button shows it
};

}  // namespace vnd::fw
