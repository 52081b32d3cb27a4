/*
 * Ties a code edit, a name edit, a search button and a LookupList together, writing what the list
 * finds into the edits or into the bound record. The constructor checks the settings and connects
 * the handlers: typing clears the name, leaving the edit runs check(), and the button fills the
 * list and passes the pick on. check goes through lookUp, which then reaches writeFound or
 * clearFound. Those call writeCode and writeName, which choose between storing into a record field
 * and setting an edit's text. For a row code, followRow keeps the edit showing the row's field.
 */
#include "framework/lookup/lookup_field.h"

#include <QLineEdit>
#include <QStringList>
#include <stdexcept>

#include "framework/controls/edit_mask_support.h"
#include "framework/controls/event_boundary.h"
#include "framework/controls/field_link.h"
#include "framework/controls/focus_handlers.h"
#include "framework/core/consiste_error.h"
#include "framework/core/consiste_text.h"
#include "framework/lookup/tab_page.h"

namespace vnd::fw {
namespace {

// The field a control is bound to; none for an unbound control. A binding to a field that the
// record set does not have is a programming error of the screen.
std::optional<RecordField> boundField(QLineEdit* edit) {
    // An edit with no field link is unbound. It has no field and yields nothing; it does not
    // throw.
    const FieldLink* link = FieldLink::of(edit);
    if (!link) return std::nullopt;
    std::optional<RecordField> field = link->field();
    if (!field) {
        throw std::logic_error("O controle " + edit->objectName().toStdString() +
                               " não está ligado a um campo aberto.");
    }
    return field;
}

void store(const RecordField& field, const QString& text) {
    // An empty text makes the field null rather than an empty string.
    if (text.isEmpty()) {
        field.setNull();
    } else {
        field.setString(text.toStdString());
    }
}

// Writes only a value that differs, so that a check passing over an unchanged code (before a
// post) changes nothing in the row.
void storeChanged(RecordSet& record, const QString& field, const QString& text) {
    const RecordField target = record.field(field.toStdString());
    // A write happens when the texts differ, or when the text is empty and the field is not yet
    // null. This way emptying a field always leaves it null. A field holding "5" and given "5" is
    // left alone.
    if (QString::fromStdString(target.asString()) != text || (text.isEmpty() && !target.isNull())) {
        store(target, text);
    }
}

// The fields of the record that a lookup writes besides the field its code edit is bound to.
QStringList writtenFields(const LookupField::Settings& settings) {
    QStringList fields;
    // The row code's key and shown fields go into the list first, then each copy's record field.
    if (settings.rowCode) fields << settings.rowCode->keyField << settings.rowCode->shownField;
    for (const LookupField::Copy& copy : settings.copies) fields << copy.recordField;
    return fields;
}

void requireRowCode(const LookupField::Settings& settings) {
    const LookupField::RowCode& rowCode = *settings.rowCode;
    // The edit for a row code must not carry the vndField property.
    if (settings.codeEdit->property("vndField").isValid()) {
        throw std::invalid_argument("O código de linha " +
                                    settings.codeEdit->objectName().toStdString() +
                                    " deve ser uma edição sem ligação.");
    }
    if (!rowCode.row || rowCode.shownField.isEmpty() || rowCode.keyField.isEmpty() ||
        rowCode.listKeyField.isEmpty()) {
        throw std::invalid_argument("Código de linha sem registro ou campos.");
    }
}

}  // namespace

LookupField::LookupField(Settings settings)
    : QObject(settings.codeEdit), settings_(std::move(settings)) {
    // All three are dereferenced later without further checks.
    if (!settings_.codeEdit || !settings_.nameEdit || !settings_.list) {
        throw std::invalid_argument("Campo de pesquisa sem edição de código, de nome ou lista.");
    }
    if (settings_.rowCode) requireRowCode(settings_);
    if (!settings_.notFoundKey.isEmpty() && !settings_.messages) {
        throw std::invalid_argument("Campo de pesquisa sem a tabela da mensagem " +
                                    settings_.notFoundKey.toStdString() + ".");
    }
    // The key is checked here, so a table that lacks it fails at construction rather than at the
    // first code not found.
    if (!settings_.notFoundKey.isEmpty()) settings_.messages->requireKey(settings_.notFoundKey);
    const QStringList written = writtenFields(settings_);
    // The property is set only when there are such fields. A lookup without a row code or copies
    // leaves it unset.
    if (!written.isEmpty()) settings_.codeEdit->setProperty("vndLookupFields", written);
    // The exit handler and the button callbacks have no context object to disconnect them. Through
    // the QPointer they do nothing once the lookup is gone.
    QPointer<LookupField> self(this);
    // textEdited fires only for the user's edits, not for setText. Codes written by writeCode or
    // showRow therefore do not clear the name.
    connect(settings_.codeEdit, &QLineEdit::textEdited, this, guarded([this] { typed(); }));
    onExit(settings_.codeEdit, [self] {
        if (self) self->check();
    });
    if (TBtnPesquisa* button = settings_.searchButton) {
        button->setAssociate(settings_.codeEdit);
        button->setList(&settings_.list->model());
        // The bool parameter is ignored. The list is refilled with every row each time the button
        // is used.
        button->OnBeforePesq = [self](bool&) {
            if (self) self->settings_.list->openAll();
        };
        button->OnAfterPesq = [self](int row) {
            if (self) self->picked(row);
        };
    }
    // This runs last, once settings_ is complete, so the edit shows the row's field at once.
    if (settings_.rowCode) followRow();
}

LookupField* LookupField::of(const QWidget* codeEdit) {
    // Only direct children are searched, so this finds the lookup built on this edit and no lookup
    // of a nested widget.
    return codeEdit->findChild<LookupField*>(QString(), Qt::FindDirectChildrenOnly);
}

DataSource* LookupField::codeSource() const {
    // For a row code the data source is the row itself, not a binding of the edit.
    if (settings_.rowCode) return settings_.rowCode->row;
    const FieldLink* link = FieldLink::of(settings_.codeEdit);
    return link ? link->dataSource() : nullptr;
}

QString LookupField::codeField() const {
    if (settings_.rowCode) return settings_.rowCode->keyField;
    const FieldLink* link = FieldLink::of(settings_.codeEdit);
    return link ? link->fieldName() : QString();
}

RecordSet* LookupField::recordSet() const {
    const DataSource* source = codeSource();
    return source ? source->recordSet() : nullptr;
}

bool LookupField::filter() const {
    // A filter is an unbound edit that stands for no row code.
    return !settings_.rowCode && FieldLink::of(settings_.codeEdit) == nullptr;
}

bool LookupField::editing() const {
    const RecordSet* record = recordSet();
    return record && isEditing(record->state());
}

QString LookupField::code() const {
    // A bound edit's code is read from its field, not from the edit's text. An unbound edit's code
    // is its text as read by maskedText.
    if (const std::optional<RecordField> field = boundField(settings_.codeEdit)) {
        return QString::fromStdString(field->asString());
    }
    return maskedText(settings_.codeEdit);
}

void LookupField::writeCode(const QString& code) {
    // A bound edit gets the code through its field. An unbound edit gets the text, and for a row
    // code the code is also stored in the shown field.
    if (const std::optional<RecordField> field = boundField(settings_.codeEdit)) {
        store(*field, code);
        return;
    }
    settings_.codeEdit->setText(code);
    RecordSet* record = recordSet();
    if (settings_.rowCode && record) storeChanged(*record, settings_.rowCode->shownField, code);
}

void LookupField::writeName(const QString& name) {
    const FieldLink* link = FieldLink::of(settings_.nameEdit);
    // The field is written only while the name's data source edits. Otherwise only the edit's text
    // is set.
    if (link && link->dataSource() && link->dataSource()->editing()) {
        store(*boundField(settings_.nameEdit), name);
    } else {
        // An unbound name edit, or a name beside a record set that does not edit: only what
        // the edit shows can change.
        settings_.nameEdit->setText(name);
    }
}

// The code, name, row key and copies of the list's row.
void LookupField::writeFound(int row) {
    LookupList& list = *settings_.list;
    // The code is written first. The key and the copies then go into the record that writeCode may
    // have changed, and the name comes last.
    writeCode(list.value(row, settings_.listCodeField));
    RecordSet* record = recordSet();
    if (record && settings_.rowCode) {
        storeChanged(*record, settings_.rowCode->keyField,
                     list.value(row, settings_.rowCode->listKeyField));
    }
    if (record) {
        for (const Copy& copy : settings_.copies) {
            storeChanged(*record, copy.recordField, list.value(row, copy.listField));
        }
    }
    writeName(list.value(row, settings_.listNameField));
}

// What the record holds of a code that is no longer there: the row key and the copies (the
// name was cleared by the typing).
void LookupField::clearFound() {
    RecordSet* record = recordSet();
    // A filter has no record, so there is nothing to clear. The name is not touched here.
    if (!record) return;
    if (settings_.rowCode) {
        storeChanged(*record, settings_.rowCode->shownField, QString());
        storeChanged(*record, settings_.rowCode->keyField, QString());
    }
    for (const Copy& copy : settings_.copies) storeChanged(*record, copy.recordField, QString());
}

void LookupField::typed() {
    RecordSet* record = recordSet();
    // A record set with no current row is not put into edit state.
    if (settings_.rowCode && record && record->currentRow() >= 0 && !isEditing(record->state())) {
        // What is typed stands for the row's code: the row is being changed.
        record->edit();
    }
    // For a row code, the edit() above already makes editing() true. The first keystroke therefore
    // clears the name as well.
    if (filter() || editing() || settings_.clearName == ClearName::Always) writeName(QString());
}

void LookupField::picked(int row) {
    RecordSet* record = recordSet();
    // A pick puts the record set into edit state even when it is not editing. check, by contrast,
    // does nothing for a bound record set that is not editing.
    if (record && !isEditing(record->state())) record->edit();
    writeFound(row);
}

void LookupField::check() {
    // A bound code is checked only while its record edits, so browsing over rows never looks codes
    // up.
    if (!filter() && !editing()) return;
    const QString typed = code();
    // An empty code is accepted. It only empties the row key, the shown field and the copies.
    if (EmptyString(typed)) {
        clearFound();
        return;
    }
    // Any failure from the lookup or the message moves the page and the focus, then propagates.
    // The record set is left in its edit state.
    try {
        lookUp(typed);
    } catch (...) {
        failed();
        throw;
    }
}

void LookupField::lookUp(const QString& typed) {
    const QString padded = settings_.width > 0 ? Ajusta(typed, settings_.width) : typed;
    // The padded code is written before the list is opened, so it stays in place even when the
    // lookup fails.
    writeCode(padded);
    LookupList& list = *settings_.list;
    list.openCode(padded);
    if (list.isEmpty()) {
        if (settings_.notFoundKey.isEmpty()) {
            clearFound();
            // clearFound emptied the row's shown field, so the typed code is put back. The key
            // field stays empty.
            if (settings_.rowCode) writeCode(padded);
            writeName(QString());
            return;
        }
        // With FocusThenMessage the page and focus move before the message. Otherwise they move
        // only in check's catch, if the message leaves by an exception.
        if (settings_.failureOrder == FailureOrder::FocusThenMessage) failed();
        MensErro(settings_.messages->Msg(settings_.notFoundKey), true);
    }
    // The first row of the fill is taken as the row of the code.
    writeFound(0);
}

void LookupField::failed() {
    // The failure page is made current first, then the code's tab page if showCodePage is set. The
    // focus moves after both.
    if (settings_.failurePage) makePageCurrent(settings_.failurePage);
    if (settings_.showCodePage) makePageCurrent(tabPageOf(settings_.codeEdit));
    QWidget* target = settings_.failureFocus ? settings_.failureFocus : settings_.codeEdit;
    target->setFocus(Qt::OtherFocusReason);
}

void LookupField::followRow() {
    DataSource* row = settings_.rowCode->row;
    const auto show = guarded([this] { showRow(); });
    connect(row, &DataSource::recordSetChanged, this, show);
    connect(row, &DataSource::currentRowChanged, this, show);
    connect(row, &DataSource::dataReloaded, this, show);
    // While the row edits, the edit keeps what the user types.
    connect(row, &DataSource::stateChanged, this, [this, show] {
        // While the row edits, a state change leaves the typed text alone. Leaving edit state, by
        // post or cancel, shows the stored value again.
        if (!editing()) show();
    });
    connect(row, &DataSource::fieldChanged, this, [this, show](int field) {
        const RecordSet* record = recordSet();
        // Field changes are matched by index. Only a change to the shown field refreshes the edit.
        if (record && record->fieldIndex(settings_.rowCode->shownField.toStdString()) == field) {
            show();
        }
    });
    showRow();
}

void LookupField::showRow() {
    RecordSet* record = recordSet();
    const std::string field = settings_.rowCode->shownField.toStdString();
    // The edit is emptied when there is no record set, no current row, or the record set lacks the
    // shown field.
    const bool shown = record && record->currentRow() >= 0 && record->fieldIndex(field) >= 0;
    settings_.codeEdit->setText(shown ? QString::fromStdString(record->field(field).asString())
                                      : QString());
}

}  // namespace vnd::fw
