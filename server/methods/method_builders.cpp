/*
 * Builds the remote methods for plain loads and saves. The overloads that take a table name look
 * the table up with tableDef and forward to those taking a TableDef, whose lambdas hold the table
 * by reference. A load binds each text argument to its SQL parameter and writes the rows into a
 * PacketJson. A save passes the change log in argument 0 to saveChanges with the call's context
 * and answers no payload.
 */
#include "server/methods/method_builders.h"

#include "server/store/table_store.h"

namespace vnd::server {

RemoteMethod loadMethod(std::string name, std::string table, std::string sql,
                        std::vector<std::string> parameterNames) {
    return loadMethod(std::move(name), tableDef(table), std::move(sql), std::move(parameterNames));
}

RemoteMethod loadMethod(std::string name, const TableDef& table, std::string sql,
                        std::vector<std::string> parameterNames) {
    // One text argument per parameter name, so {"CDVERBA"} makes a method of one argument.
    std::vector<ArgKind> signature(parameterNames.size(), ArgKind::Text);
    return RemoteMethod{
        .name = std::move(name),
        .signature = std::move(signature),
        .writes = false,
        .run = [&table, sql = std::move(sql), names = std::move(parameterNames)](
                   db::Connection& connection, CallArguments& args) -> Payload {
            // Argument i is bound under names[i]; a name used twice in the SQL, as with :CDVERBA,
            // needs only one entry.
            Params params;
            for (std::size_t i = 0; i < names.size(); ++i)
                params.emplace_back(names[i], args.text(i));
            PacketJson json;
            loadTableJson(json.text, connection, table, sql, params);
            return json;
        },
    };
}

RemoteMethod saveMethod(std::string name, std::string table) {
    return saveMethod(std::move(name), tableDef(table));
}

RemoteMethod saveMethod(std::string name, std::string table, RowRules rules) {
    return saveMethod(std::move(name), tableDef(table), std::move(rules));
}

RemoteMethod saveMethod(std::string name, const TableDef& table, RowRules rules) {
    return RemoteMethod{
        .name = std::move(name),
        .signature = {ArgKind::ChangeLog},
        .writes = true,
        .run = [&table, rules = std::move(rules)](db::Connection& connection,
                                                  CallArguments& args) -> Payload {
            // The rules are passed by address into the lambda's own copy, which lives as long as
            // the method; this overload also sets checkedTable.
            saveChanges(connection, table, args.changeLog(0), args.context(), &rules);
            return std::nullopt;
        },
        .checkedTable = &table,
    };
}

RemoteMethod saveMethod(std::string name, const TableDef& table) {
    return RemoteMethod{
        .name = std::move(name),
        .signature = {ArgKind::ChangeLog},
        .writes = true,
        .run = [&table](db::Connection& connection, CallArguments& args) -> Payload {
            saveChanges(connection, table, args.changeLog(0), args.context());
            return std::nullopt;
        },
    };
}

}  // namespace vnd::server
