#pragma once
// The translated fields of the store area: the order of the order observation (IDPOSOBSPED:
// "D" shows "Depois do Produto", any other value "Antes do Produto"; any text but the second
// stores "A") and the situation of an order ticket (IDSITCOMANDAVENDALO: "I" shows "Inativa",
// any other value "Ativa"; the text "Ativa" stores "A", any other text "I").

#include "framework/core/messages.h"
#include "gateway/record_set.h"

namespace vnd::screens {

void installLojaDisplay(RecordSet& cdsLOJA, const fw::TMessages& messages);
void installComandaVendaloDisplay(RecordSet& cdsCOMANDAVENDALO, const fw::TMessages& messages);

}  // namespace vnd::screens
