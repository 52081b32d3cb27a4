/*
 * Keeps a record's client code in step with a tax number typed in an unbound edit. The constructor
 * wires the edit's enter, edit and exit events to entered, typed, and check or showClient, and the
 * search button's pick to picked. check and picked both end in takeRow, which copies code, name,
 * tax number and person type from a list row into the record and then calls showClient to set the
 * mask and text from what was just written. genericMask_, captured once, is the mask restored
 * whenever no person type applies.
 */
#include "framework/lookup/tax_number_lookup.h"

#include <QAbstractItemModel>
#include <QLineEdit>
#include <QPointer>
#include <stdexcept>

#include "framework/controls/edit_mask_support.h"
#include "framework/controls/event_boundary.h"
#include "framework/controls/focus_handlers.h"
#include "framework/core/consiste_error.h"
#include "framework/core/consiste_person.h"
#include "framework/core/consiste_text.h"
#include "framework/lookup/tab_page.h"
#include "framework/lookup/tax_number_list_model.h"

namespace vnd::fw {

TaxNumberLookup::TaxNumberLookup(Settings settings)
    : QObject(settings.taxNumberEdit), settings_(std::move(settings)) {
    if (!settings_.taxNumberEdit || !settings_.record || !settings_.list || !settings_.messages) {
        throw std::invalid_argument(
            "Pesquisa por CPF/CNPJ sem edição, conjunto de dados, lista ou mensagens.");
    }
    settings_.messages->requireKey(settings_.notFoundKey);
    genericMask_ = editMaskOf(settings_.taxNumberEdit);
    // The callbacks given to onEnter, onExit and the button hold this guarded pointer, so they do
    // nothing once the lookup has been destroyed.
    QPointer<TaxNumberLookup> self(this);
    // textEdited fires only on user typing, not on setText, so the text set by showClient and
    // entered does not trigger typed.
    connect(settings_.taxNumberEdit, &QLineEdit::textEdited, this, guarded([this] { typed(); }));
    onEnter(settings_.taxNumberEdit, [self] {
        if (self) self->entered();
    });
    onExit(settings_.taxNumberEdit, [self] {
        if (!self) return;
        if (self->editing()) {
            self->check();
        } else {
            self->showClient();
        }
    });
    if (TBtnPesquisa* button = settings_.searchButton) {
        button->setAssociate(settings_.taxNumberEdit);
        shownList_ =
            new TaxNumberListModel(settings_.taxNumberField, settings_.personTypeField, this);
        shownList_->setSourceModel(&settings_.list->model());
        button->setList(shownList_);
        // The list is reopened with all rows before each search, because check may have narrowed
        // it to the rows of one tax number.
        button->OnBeforePesq = [self](bool&) {
            if (self) self->settings_.list->openAll();
        };
        button->OnAfterPesq = [self](int row) {
            if (self) self->picked(row);
        };
    }
}

RecordSet* TaxNumberLookup::recordSet() const { return settings_.record->recordSet(); }

bool TaxNumberLookup::editing() const { return settings_.record->editing(); }

QString TaxNumberLookup::read(const QString& field) const {
    return QString::fromStdString(recordSet()->field(field.toStdString()).asString());
}

void TaxNumberLookup::write(const QString& field, const QString& value) const {
    const RecordField target = recordSet()->field(field.toStdString());
    // An empty value is stored as null, so clearClient leaves the four fields null rather than
    // holding empty strings.
    if (value.isEmpty()) {
        target.setNull();
    } else {
        target.setString(value.toStdString());
    }
}

void TaxNumberLookup::entered() {
    QLineEdit* edit = settings_.taxNumberEdit;
    // The text is read before the mask changes and set back afterwards, so the digits survive the
    // switch to the generic mask.
    const QString digits = maskedText(edit);
    setEditMask(edit, genericMask_);
    edit->setText(digits);
}

void TaxNumberLookup::typed() {
    RecordSet* record = recordSet();
    if (!record || !record->active()) return;
    if (!editing()) record->edit();
    // The name no longer matches the number being typed; check fills it again when the edit is
    // left.
    write(settings_.nameField, QString());
}

void TaxNumberLookup::check() {
    if (!editing()) return;
    const QString taxNumber = maskedText(settings_.taxNumberEdit);
    if (EmptyString(taxNumber)) {
        // An edit that shows what the record holds changes nothing: a client without a tax
        // number, picked from the list, must not be lost at the next check.
        if (read(settings_.taxNumberField).isEmpty()) return;
        clearClient();
        setEditMask(settings_.taxNumberEdit, genericMask_);
        settings_.taxNumberEdit->clear();
        return;
    }
    try {
        LookupList& list = *settings_.list;
        list.openCode(taxNumber);
        // MensErro with true aborts by throwing, so takeRow is reached only when at least one row
        // was found.
        if (list.isEmpty()) MensErro(settings_.messages->Msg(settings_.notFoundKey), true);
        takeRow(rowToTake());
    } catch (...) {
        failed();
        throw;
    }
}

void TaxNumberLookup::picked(int row) {
    RecordSet* record = recordSet();
    if (record && !editing()) record->edit();
    takeRow(row);
}

void TaxNumberLookup::takeRow(int row) {
    LookupList& list = *settings_.list;
    for (const QString& field : {settings_.codeField, settings_.nameField, settings_.taxNumberField,
                                 settings_.personTypeField}) {
        write(field, list.value(row, field));
    }
    showClient();
}

int TaxNumberLookup::rowToTake() {
    LookupList& list = *settings_.list;
    const QString current = read(settings_.codeField);
    const int rows = list.model().rowCount();
    for (int row = 0; row < rows; ++row) {
        // Example: rows with codes 7 and 12 and a record code of 12 give row 1; an empty record
        // code, or no match, gives row 0.
        if (!current.isEmpty() && list.value(row, settings_.codeField) == current) return row;
    }
    return 0;
}

void TaxNumberLookup::clearClient() {
    for (const QString& field : {settings_.codeField, settings_.nameField, settings_.taxNumberField,
                                 settings_.personTypeField}) {
        write(field, QString());
    }
}

void TaxNumberLookup::showClient() {
    RecordSet* record = recordSet();
    const bool active = record && record->active();
    // An inactive record set, or a type PictPess gives no mask for, falls back to the generic
    // mask; an inactive one also gets an empty edit.
    const QString personMask = active ? PictPess(read(settings_.personTypeField)) : QString();
    setEditMask(settings_.taxNumberEdit, personMask.isEmpty() ? genericMask_ : personMask);
    settings_.taxNumberEdit->setText(active ? read(settings_.taxNumberField) : QString());
}

void TaxNumberLookup::failed() {
    if (settings_.showEditPage) makePageCurrent(tabPageOf(settings_.taxNumberEdit));
    settings_.taxNumberEdit->setFocus(Qt::OtherFocusReason);
}

}  // namespace vnd::fw
