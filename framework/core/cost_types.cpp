/*
 * Calls getTipoCusto with no arguments, checks the answer with CheckResultServ and collects the
 * NMTIPOCUSTO column of each row as text, in the order the packet holds the rows.
 */
#include "framework/core/cost_types.h"

#include "framework/core/data_packet_model.h"
#include "gateway/check_result.h"
#include "gateway/remote_connection.h"
#include "gateway/remote_errors.h"

namespace vnd::fw {

QStringList ListaTipoCusto(RemoteConnection& netCustProd) {
    const ResultPayload payload = CheckResultServ(netCustProd.call("getTipoCusto", {}), true, 0);
    const DataPacket& packet = payload.packet();
    const int name = packet.fieldIndex("NMTIPOCUSTO");
    // Without the name column no list can be built, so the answer counts as a server error.
    if (name < 0) throw ServerError("A lista de tipos de custo veio sem o nome do tipo.");
    QStringList names;
    // A null name becomes an empty text and keeps its place.
    for (const Row& row : packet.rows) names << valueText(row[std::size_t(name)]);
    return names;
}

}  // namespace vnd::fw
