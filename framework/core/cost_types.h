#pragma once
// ListaTipoCusto: the names of the cost types of the cost module, in code order. A branch
// stores the position of its cost type in this list, so the order is part of the stored data.

#include <QStringList>

namespace vnd {
class RemoteConnection;
}

namespace vnd::fw {

// Asks the connection to "Cus.rdmCustProd" (netCustProd) for the cost types; server and
// connection errors propagate.
QStringList ListaTipoCusto(RemoteConnection& netCustProd);

}  // namespace vnd::fw
