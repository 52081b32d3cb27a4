// The cost types of the cost module, in code order: a branch stores the position of its
// cost type, so the order of this list is part of the stored data.

#include "server/methods/method_builders.h"
#include "server/methods/method_subjects.h"

namespace vnd::server {

void addCostMethods(MethodCatalogue& catalogue) {
    catalogue.add(
        kCustProdModule,
        loadMethod("getTipoCusto", "TIPOCUSTO",
                   "SELECT CDTIPOCUSTO, NMTIPOCUSTO FROM TIPOCUSTO ORDER BY CDTIPOCUSTO", {}));
}

}  // namespace vnd::server
