/*
 * Reads the vnd* dynamic properties of every widget under a root and wires each one to the data
 * registry. Edit masks and mandatory colouring are applied first. A control with vndField then
 * gets the field link that matches its Qt class, and a DataGrid without vndField that names its
 * own record set or data source is pointed at it. The data source is found by walking up from the
 * control to the first widget naming vndDataSet or vndDataSource. An unknown name, a malformed
 * vndItems entry or an unsupported control class throws std::invalid_argument prefixed with the
 * control's objectName.
 */
#include "framework/controls/bind_controls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <stdexcept>

#include "framework/controls/check_box_link.h"
#include "framework/controls/combo_box_link.h"
#include "framework/controls/data_grid.h"
#include "framework/controls/date_time_link.h"
#include "framework/controls/edit_colours.h"
#include "framework/controls/edit_mask_support.h"
#include "framework/controls/label_link.h"
#include "framework/controls/line_edit_link.h"
#include "framework/controls/memo_link.h"
#include "framework/controls/radio_group_link.h"
#include "framework/core/messages.h"

namespace vnd::fw {
namespace {

// An unset property gives an invalid QVariant whose text is empty, so callers treat a missing
// property and an empty one alike.
QString text(const QWidget* control, const char* property) {
    return control->property(property).toString();
}

// The message reads "objectName: problem", so the failing control can be found in the .ui file.
[[noreturn]] void fail(const QWidget* control, const QString& problem) {
    throw std::invalid_argument(
        QStringLiteral("%1: %2").arg(control->objectName(), problem).toStdString());
}

// The control itself or the nearest container holding it that names a record set or a data
// source; null when none does.
const QWidget* namingDataOf(const QWidget* control) {
    // The control itself is checked before its parents. A property set to an empty string is still
    // valid and stops the walk.
    for (const QWidget* w = control; w; w = w->parentWidget()) {
        if (w->property("vndDataSet").isValid() || w->property("vndDataSource").isValid()) {
            return w;
        }
    }
    return nullptr;
}

DataSource* sourceOf(const QWidget* control, DataRegistry& registry) {
    const QWidget* naming = namingDataOf(control);
    if (!naming) fail(control, QStringLiteral("falta vndDataSet ou vndDataSource"));
    const QString dataSet = text(naming, "vndDataSet");
    const QString dataSource = text(naming, "vndDataSource");
    // A non-empty vndDataSource decides alone: an unknown name fails here instead of falling back
    // to vndDataSet of the same widget.
    if (!dataSource.isEmpty()) {
        if (DataSource* source = registry.dataSource(dataSource)) return source;
        fail(control, QStringLiteral("fonte de dados desconhecida \"%1\"").arg(dataSource));
    }
    if (DataSource* source = registry.dataSourceOf(dataSet)) return source;
    fail(control, QStringLiteral("conjunto de registros desconhecido \"%1\"").arg(dataSet));
}

// Splits "code=KEY;code=KEY" at the first '=' of each pair, so a code cannot hold '=' and a key
// may. For example "1=ATIVO;=NENHUM" gives {"1", text of ATIVO} and {"", text of NENHUM}. A
// trailing ';' leaves an empty pair with no '=' and fails. With no messages the keys are shown
// unchecked. An empty vndItems gives no items, which ComboBoxLink treats as an uncoded combo.
QList<CodedItem> codedItems(const QWidget* control, const TMessages* messages) {
    QList<CodedItem> items;
    const QString list = text(control, "vndItems");
    if (list.isEmpty()) return items;
    for (const QString& pair : list.split(QLatin1Char(';'))) {
        const qsizetype equals = pair.indexOf(QLatin1Char('='));
        if (equals < 0)
            fail(control, QStringLiteral("item sem \"=\" em vndItems: \"%1\"").arg(pair));
        const QString key = pair.mid(equals + 1);
        if (messages && !messages->contains(key)) {
            fail(control, QStringLiteral("chave de mensagem desconhecida \"%1\" em vndItems").arg(key));
        }
        items.append({pair.left(equals), messages ? messages->Msg(key) : key});
    }
    return items;
}

// Only an unset property takes the fallback; a property set to an empty string stays empty.
QString valueOr(const QWidget* control, const char* property, const QString& fallback) {
    const QVariant value = control->property(property);
    return value.isValid() ? value.toString() : fallback;
}

void bindField(QWidget* control, DataRegistry& registry, const TMessages* messages) {
    // The source is resolved before the control kind is checked, so an unknown data set fails even
    // on an unsupported control. The links are created here and not kept.
    DataSource* source = sourceOf(control, registry);
    const QString field = text(control, "vndField");
    if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        new LineEditLink(edit, source, field);
    } else if (auto* box = qobject_cast<QCheckBox*>(control)) {
        new CheckBoxLink(box, source, field, valueOr(control, "vndChecked", QStringLiteral("S")),
                         valueOr(control, "vndUnchecked", QStringLiteral("N")));
    } else if (auto* group = qobject_cast<QGroupBox*>(control)) {
        // An empty vndCodes splits into one empty code.
        new RadioGroupLink(group, source, field, text(control, "vndCodes").split(QLatin1Char(';')));
    } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
        new ComboBoxLink(combo, source, field, codedItems(control, messages));
    } else if (auto* memo = qobject_cast<QPlainTextEdit*>(control)) {
        new MemoLink(memo, source, field);
    } else if (auto* picker = qobject_cast<QDateTimeEdit*>(control)) {
        new DateTimeLink(picker, source, field);
    } else if (auto* label = qobject_cast<QLabel*>(control)) {
        new LabelLink(label, source, field);
    } else {
        fail(control, QStringLiteral("controle de tipo %1 não pode ser ligado a um campo")
                          .arg(QString::fromLatin1(control->metaObject()->className())));
    }
}

}  // namespace

// findChildren is recursive, so it visits every descendant, but not the root itself.
void bindControls(QWidget* root, DataRegistry& registry, const TMessages* messages) {
    for (QWidget* control : root->findChildren<QWidget*>()) {
        if (auto* edit = qobject_cast<QLineEdit*>(control)) {
            const QString mask = text(control, "vndEditMask");
            // The mask is applied whether or not the edit is bound to a field.
            if (!mask.isEmpty()) setEditMask(edit, mask);
        }
        if (control->property("vndMandatory").isValid()) followEditColours(control);
        // A DataGrid that has vndField is bound as a field control and never as a grid source.
        if (control->property("vndField").isValid()) {
            bindField(control, registry, messages);
        } else if (auto* grid = qobject_cast<DataGrid*>(control);
                   grid && (control->property("vndDataSet").isValid() ||
                            control->property("vndDataSource").isValid())) {
            grid->setDataSource(sourceOf(control, registry));
        }
    }
}

}  // namespace vnd::fw
