/*
 * Checks the field links under a widget against a loaded record set and reports, or throws for,
 * the fields that the set does not have.
 */
#include "framework/controls/bound_fields.h"

#include <QWidget>
#include <stdexcept>

#include "framework/controls/field_link.h"
#include "gateway/record_set.h"

namespace vnd::fw {

QStringList unknownBoundFields(const QWidget& root, const RecordSet& set) {
    QStringList unknown;
    if (!set.active()) return unknown;
    for (const FieldLink* link : root.findChildren<FieldLink*>()) {
        const DataSource* source = link->dataSource();
        // Only links whose data source shows this same record set object count; links with no
        // source or no field name are skipped.
        if (!source || source->recordSet() != &set || link->fieldName().isEmpty()) continue;
        if (set.fieldIndex(link->fieldName().toStdString()) < 0) {
            unknown.append(link->control()->objectName() + QStringLiteral(": ") + link->fieldName());
        }
    }
    return unknown;
}

void requireBoundFields(const QWidget& root, const RecordSet& set) {
    const QStringList unknown = unknownBoundFields(root, set);
    if (unknown.isEmpty()) return;
    // All the unknown fields go into one message, joined by ", ".
    throw std::logic_error("Campos inexistentes em " + set.name() + ": " +
                           unknown.join(QStringLiteral(", ")).toStdString());
}

}  // namespace vnd::fw
