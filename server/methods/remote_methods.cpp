/*
 * Builds the remote-method catalogue once, on first call, letting each area add its methods in
 * turn; every later call returns that same catalogue.
 */
#include "server/methods/method_catalogue.h"
#include "server/methods/method_subjects.h"

namespace vnd::server {

const MethodCatalogue& remoteMethods() {
    static const MethodCatalogue catalogue = [] {
        MethodCatalogue c;
        addGeneralMethods(c);
        addBranchMethods(c);
        addLookupMethods(c);
        addCostMethods(c);
        addHistoryMethods(c);
        addStoreMethods(c);
        addProductMethods(c);
        return c;
    }();
    return catalogue;
}

}  // namespace vnd::server
