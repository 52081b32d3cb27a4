/*
 * Builds, for one screen, a map from upper-case field name to caption, for the controls bound to
 * one record set. fieldCaptions walks every FieldLink under the screen and keeps those whose data
 * source shows a record set of the given name, compared ignoring case. captionOf takes a button's
 * text or a group box's title, else the text of a matching label, and plain turns it into a
 * heading. Empty captions are dropped, and a field bound twice keeps the first caption found,
 * since emplace never replaces.
 */
#include "framework/controls/field_captions.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>

#include "framework/controls/field_link.h"
#include "gateway/record_set.h"

namespace vnd::fw {

namespace {

// The caption as a heading: no accelerator marks, no closing colon.
QString plain(QString text) {
    // "&Name: " becomes "Name": the mark goes first, then trimming exposes the colon, and the
    // second trim takes a space that stood before it.
    text.remove(QLatin1Char('&'));
    text = text.trimmed();
    if (text.endsWith(QLatin1Char(':'))) text.chop(1);
    return text.trimmed();
}

// The first label in findChildren order that either has the control as buddy or is named "lbl"
// plus the field (ignoring case) wins; an empty string when none does.
QString labelFor(const QWidget& screen, const QWidget& control, const QString& field) {
    const QString byName = QStringLiteral("lbl") + field;
    for (const QLabel* label : screen.findChildren<QLabel*>()) {
        if (label->buddy() == &control ||
            label->objectName().compare(byName, Qt::CaseInsensitive) == 0) {
            return label->text();
        }
    }
    return {};
}

QString captionOf(const QWidget& screen, const FieldLink& link) {
    const QWidget* control = link.control();
    if (const auto* button = qobject_cast<const QAbstractButton*>(control)) return button->text();
    if (const auto* group = qobject_cast<const QGroupBox*>(control)) return group->title();
    return labelFor(screen, *control, link.fieldName());
}

}  // namespace

std::map<QString, QString> fieldCaptions(const QWidget& screen, const QString& recordSet) {
    std::map<QString, QString> captions;
    for (const FieldLink* link : screen.findChildren<FieldLink*>()) {
        const DataSource* source = link->dataSource();
        const RecordSet* set = source ? source->recordSet() : nullptr;
        // compare returns nonzero for a different name, so those links are skipped.
        if (!set || QString::fromStdString(set->name()).compare(recordSet, Qt::CaseInsensitive)) {
            continue;
        }
        const QString caption = plain(captionOf(screen, *link));
        if (!caption.isEmpty()) captions.emplace(link->fieldName().toUpper(), caption);
    }
    return captions;
}

}  // namespace vnd::fw
