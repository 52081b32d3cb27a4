/*
 * A list filled from a remote method. On each fill the arguments are built from the code and the
 * all flag, and the method is called on the connection found at that moment. The checked answer's
 * packet is loaded into the auxiliary record set, whose RecordSetModel serves as the list's rows.
 * With codeAndAllFlag as the arguments, openAll sends {"", "T"}.
 */
#include "framework/lookup/remote_lookup_list.h"

#include <stdexcept>

#include "framework/core/wait_animation.h"
#include "gateway/check_result.h"

namespace vnd::fw {

RemoteLookupList::RemoteLookupList(ConnectionSource connection, std::string method,
                                   Arguments arguments, DataSource& auxiliary, int waitKind)
    : connection_(std::move(connection)),
      method_(std::move(method)),
      arguments_(std::move(arguments)),
      waitKind_(waitKind),
      model_(&auxiliary) {}

RemoteLookupList::RemoteLookupList(RemoteConnection& connection, std::string method,
                                   Arguments arguments, DataSource& auxiliary, int waitKind)
    : RemoteLookupList([&connection]() -> RemoteConnection& { return connection; },
                       std::move(method), std::move(arguments), auxiliary, waitKind) {}

void RemoteLookupList::openAll() { load(QString(), QStringLiteral("T")); }

void RemoteLookupList::openCode(const QString& code) { load(code, QString()); }

void RemoteLookupList::load(const QString& code, const QString& allFlag) {
    RecordSet* auxiliary = model_.recordSet();
    // Without a record set behind the data source there is nowhere to load the answer, so the fill
    // fails before any call.
    if (!auxiliary)
        throw std::logic_error("Lista de pesquisa " + method_ + " sem conjunto de dados.");
    // No main window is given. The scope hides the animation both on return and when the call
    // throws.
    WaitScope wait(nullptr, waitKind_);
    const std::vector<std::string> texts = arguments_(code, allFlag);
    const std::vector<RemoteArgument> args(texts.begin(), texts.end());
    try {
        const DataPacket rows =
            CheckResultServ(connection_().call(method_, args), true, 0).packet();
        auxiliary->loadFromPacket(rows);
    } catch (...) {
        auxiliary->close();
        throw;
    }
}

}  // namespace vnd::fw
