#pragma once
// A control bound to a field that its record set does not have would stay blank without a
// word; the fields of a record set are known once it is loaded, so the loader checks them
// then.

#include <QStringList>

class QWidget;

namespace vnd {
class RecordSet;
}

namespace vnd::fw {

// The bound controls under `root` showing `set` (directly or through a data source bound to
// it) whose field `set` does not have, as "control: field" texts. Nothing while `set` is not
// active.
QStringList unknownBoundFields(const QWidget& root, const RecordSet& set);

// Throws std::logic_error listing unknownBoundFields when there is any.
void requireBoundFields(const QWidget& root, const RecordSet& set);

}  // namespace vnd::fw
