#include "server/dictionary/demo_data.h"

#include "server/dictionary/demo_parts.h"

namespace vnd::server {

bool fillDemoData(db::Connection& connection) {
    db::Transaction transaction(connection);
    auto branchCount = connection.prepare("SELECT COUNT(*) FROM FILIAL");
    branchCount->step();
    if (std::get<std::int64_t>(branchCount->column(0)) != 0) return false;
    demo::fillCompany(connection);
    demo::fillPeople(connection);
    demo::fillCodeTables(connection);
    demo::fillParameters(connection);
    transaction.commit();
    return true;
}

}  // namespace vnd::server
