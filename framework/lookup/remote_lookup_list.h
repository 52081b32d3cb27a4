#pragma once
// A lookup list filled by a remote method: the method's answer is loaded into an auxiliary
// record set of the screen (cdsTipoReti, cdsSetor, ...), reached through its data source, with
// the wait animation of the given kind shown during the call and hidden on every way out. A
// failed call empties the list (closes the auxiliary record set), so that rows of an earlier
// answer (another branch's, say) are never offered as this one's, and propagates.

#include <QString>
#include <functional>
#include <string>
#include <vector>

#include "framework/controls/data_source.h"
#include "framework/controls/record_set_model.h"
#include "framework/lookup/lookup_list.h"
#include "gateway/remote_connection.h"

namespace vnd::fw {

class RemoteLookupList : public LookupList {
public:
    // The text arguments of the method for a code and an all flag: ("", "T") lists every row,
    // (code, "") asks for the row of the code; e.g. {code, all} for getTipoReti, {branch,
    // all == "T" ? all : code} for getFamSaldoFili.
    using Arguments =
        std::function<std::vector<std::string>(const QString& code, const QString& allFlag)>;
    // The connection to call, looked up at each call (a screen connects after building).
    using ConnectionSource = std::function<RemoteConnection&()>;

    // The data source (of the screen's data registry) may go first, after which the list is
    // empty and cannot be filled.
    RemoteLookupList(ConnectionSource connection, std::string method, Arguments arguments,
                     DataSource& auxiliary, int waitKind);
    // The connection must outlive the list.
    RemoteLookupList(RemoteConnection& connection, std::string method, Arguments arguments,
                     DataSource& auxiliary, int waitKind);

    void openAll() override;
    void openCode(const QString& code) override;
    QAbstractItemModel& model() override { return model_; }

private:
    void load(const QString& code, const QString& allFlag);

    ConnectionSource connection_;
    std::string method_;
    Arguments arguments_;
    int waitKind_;
    RecordSetModel model_;
};

}  // namespace vnd::fw
