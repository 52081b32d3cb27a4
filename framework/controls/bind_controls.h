#pragma once
// Binds the data-aware controls of a screen from the dynamic properties set in its .ui file:
//
//   vndDataSet     name of the record set shown (its own data source in the registry)
//   vndDataSource  name of a data source of the registry instead (e.g. the shared dtsPadrao)
//                  A bound control without either takes the one of the nearest container
//                  holding it that sets one (a page, a panel, the form itself).
//   vndField       field shown by the control (QLineEdit, QCheckBox, QGroupBox of radio
//                  buttons, QComboBox, QPlainTextEdit, QDateTimeEdit and its kinds, QLabel)
//   vndChecked     check box: value stored when checked (default "S")
//   vndUnchecked   check box: value stored when unchecked (default "N")
//   vndCodes       radio group: the codes of its radio buttons in order, separated by ";"
//   vndItems       combo box: "code=KEY;code=KEY": each item shows the text of the message KEY
//                  and stores its code (an empty code is allowed: "=SEMCRIPT")
//   vndEditMask    line edit, bound or not: classic edit mask (edit_mask.h)
//   vndMandatory   edit painted as mandatory (edit_colours.h)
//
// A DataGrid with its own vndDataSet or vndDataSource and no vndField shows that record set.
// Properties that name nothing known (a record set, a data source, a control kind) are
// programming errors of the .ui file: std::invalid_argument naming the control.

#include "framework/controls/data_registry.h"

class QWidget;

namespace vnd::fw {

class TMessages;

// `messages` gives the texts of vndItems keys; without it the keys themselves are shown.
void bindControls(QWidget* root, DataRegistry& registry, const TMessages* messages = nullptr);

}  // namespace vnd::fw
