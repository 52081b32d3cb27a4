#pragma once
// The codes of cdsPRODUTO shown as texts of the tab's message table, both ways: the grid shows
// the text of a stored code (a code outside the table shows the field's "other" text, or
// nothing), and a text chosen or typed stores its code (a text outside the table stores the
// field's "other" code, or leaves the value as it is). The pick lists of the grid offer the same
// texts.

#include <QString>
#include <QStringList>

#include "framework/core/messages.h"
#include "gateway/record_set.h"

namespace vnd::screens {

// Installs the translations on the fields of a loaded (or about to be loaded) cdsPRODUTO.
void installProdutoDisplay(RecordSet& cdsPRODUTO, const fw::TMessages& messages);
// The texts a pick list of the field offers; empty for a field without a translation.
QStringList produtoShownTexts(const QString& field, const fw::TMessages& messages);

}  // namespace vnd::screens
