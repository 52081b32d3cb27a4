#pragma once
// SetTaxaAdmParc and SetTaxaAdmParcFil: the installment administration fees are written one row
// per call, from explicit values (the kind of operation, the new values and those before the
// change), not from a change log.

#include "server/methods/remote_method.h"

namespace vnd::server {

// The company's fees (TAXAADMPARC), or with `perBranch` a branch's (TAXAADMPARCFIL, whose
// branch comes first).
RemoteMethod setInstallmentFee(bool perBranch);

}  // namespace vnd::server
