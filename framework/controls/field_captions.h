#pragma once
// The captions under which a screen shows the fields of one record set, read from its bound
// controls: a check box's text, a radio group's title, else the text of the label that names
// the control (its buddy, or the label named "lbl" followed by the field). Fields with no
// such caption are left out.

#include <QString>
#include <map>

class QWidget;

namespace vnd::fw {

// Caption by field name (upper case), for the controls under `screen` bound to the record set
// named `recordSet`.
std::map<QString, QString> fieldCaptions(const QWidget& screen, const QString& recordSet);

}  // namespace vnd::fw
