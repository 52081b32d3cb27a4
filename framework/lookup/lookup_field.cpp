#include "framework/lookup/lookup_field.h"

#include <QLineEdit>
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
    if (text.isEmpty()) {
        field.setNull();
    } else {
        field.setString(text.toStdString());
    }
}

}  // namespace

LookupField::LookupField(Settings settings)
    : QObject(settings.codeEdit), settings_(std::move(settings)) {
    if (!settings_.codeEdit || !settings_.nameEdit || !settings_.list) {
        throw std::invalid_argument("Campo de pesquisa sem edição de código, de nome ou lista.");
    }
    if (!settings_.notFoundKey.isEmpty() && !settings_.messages) {
        throw std::invalid_argument("Campo de pesquisa sem a tabela da mensagem " +
                                    settings_.notFoundKey.toStdString() + ".");
    }
    if (!settings_.notFoundKey.isEmpty()) settings_.messages->requireKey(settings_.notFoundKey);
    QPointer<LookupField> self(this);
    connect(settings_.codeEdit, &QLineEdit::textEdited, this, guarded([this] { typed(); }));
    onExit(settings_.codeEdit, [self] {
        if (self) self->check();
    });
    if (TBtnPesquisa* button = settings_.searchButton) {
        button->setAssociate(settings_.codeEdit);
        button->setList(&settings_.list->model());
        button->OnBeforePesq = [self](bool&) {
            if (self) self->settings_.list->openAll();
        };
        button->OnAfterPesq = [self](int row) {
            if (self) self->picked(row);
        };
    }
}

RecordSet* LookupField::recordSet() const {
    const FieldLink* link = FieldLink::of(settings_.codeEdit);
    return link && link->dataSource() ? link->dataSource()->recordSet() : nullptr;
}

bool LookupField::editing() const {
    const RecordSet* record = recordSet();
    return record && isEditing(record->state());
}

QString LookupField::code() const {
    if (const std::optional<RecordField> field = boundField(settings_.codeEdit)) {
        return QString::fromStdString(field->asString());
    }
    return maskedText(settings_.codeEdit);
}

void LookupField::writeCode(const QString& code) {
    if (const std::optional<RecordField> field = boundField(settings_.codeEdit)) {
        store(*field, code);
    } else {
        settings_.codeEdit->setText(code);
    }
}

void LookupField::writeName(const QString& name) {
    const FieldLink* link = FieldLink::of(settings_.nameEdit);
    if (link && link->dataSource() && link->dataSource()->editing()) {
        store(*boundField(settings_.nameEdit), name);
    } else {
        // An unbound name edit, or a name beside a record set that does not edit: only what
        // the edit shows can change.
        settings_.nameEdit->setText(name);
    }
}

void LookupField::typed() {
    const bool filter = FieldLink::of(settings_.codeEdit) == nullptr;
    if (filter || editing() || settings_.clearName == ClearName::Always) writeName(QString());
}

void LookupField::picked(int row) {
    RecordSet* record = recordSet();
    if (record && !isEditing(record->state())) record->edit();
    writeCode(settings_.list->value(row, settings_.listCodeField));
    writeName(settings_.list->value(row, settings_.listNameField));
}

void LookupField::check() {
    if (FieldLink::of(settings_.codeEdit) && !editing()) return;
    const QString typed = code();
    if (EmptyString(typed)) return;
    try {
        lookUp(typed);
    } catch (...) {
        failed();
        throw;
    }
}

void LookupField::lookUp(const QString& typed) {
    const QString padded = settings_.width > 0 ? Ajusta(typed, settings_.width) : typed;
    writeCode(padded);
    LookupList& list = *settings_.list;
    list.openCode(padded);
    if (list.isEmpty()) {
        if (settings_.notFoundKey.isEmpty()) {
            writeName(QString());
            return;
        }
        if (settings_.failureOrder == FailureOrder::FocusThenMessage) failed();
        MensErro(settings_.messages->Msg(settings_.notFoundKey), true);
    }
    writeCode(list.value(0, settings_.listCodeField));
    writeName(list.value(0, settings_.listNameField));
}

void LookupField::failed() {
    if (settings_.failurePage) makePageCurrent(settings_.failurePage);
    if (settings_.showCodePage) makePageCurrent(tabPageOf(settings_.codeEdit));
    QWidget* target = settings_.failureFocus ? settings_.failureFocus : settings_.codeEdit;
    target->setFocus(Qt::OtherFocusReason);
}

}  // namespace vnd::fw
