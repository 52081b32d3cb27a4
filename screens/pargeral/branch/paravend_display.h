#pragma once
// How fields of the branch parameter record (cdsPARAVEND) are shown and typed: the coded
// fields shown as texts, the hotel connection string with its password hidden, the cashback
// percentage with two decimals, the rotation time as hours and minutes. The settings are kept
// by field name, so they hold for every row loaded later.

#include "framework/core/messages.h"
#include "gateway/record_set.h"

namespace vnd::screens {

void installParavendDisplay(RecordSet& cdsPARAVEND, const fw::TMessages& messages);

}  // namespace vnd::screens
