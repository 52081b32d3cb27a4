#include "server/methods/method_builders.h"

#include "server/dictionary/dictionary.h"
#include "server/store/table_store.h"

namespace vnd::server {

RemoteMethod loadMethod(std::string name, std::string table, std::string sql,
                        std::vector<std::string> parameterNames) {
    const TableDef& def = tableDef(table);
    std::vector<ArgKind> signature(parameterNames.size(), ArgKind::Text);
    return RemoteMethod{
        .name = std::move(name),
        .signature = std::move(signature),
        .writes = false,
        .run = [&def, sql = std::move(sql), names = std::move(parameterNames)](
                   db::Connection& connection, CallArguments& args) -> Payload {
            Params params;
            for (std::size_t i = 0; i < names.size(); ++i)
                params.emplace_back(names[i], args.text(i));
            return loadTable(connection, def, sql, params);
        },
    };
}

RemoteMethod saveMethod(std::string name, std::string table) {
    const TableDef& def = tableDef(table);
    return RemoteMethod{
        .name = std::move(name),
        .signature = {ArgKind::ChangeLog},
        .writes = true,
        .run = [&def](db::Connection& connection, CallArguments& args) -> Payload {
            saveChanges(connection, def, args.changeLog(0));
            return std::nullopt;
        },
    };
}

}  // namespace vnd::server
