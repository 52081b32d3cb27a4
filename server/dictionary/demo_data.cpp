/*
 * Decides whether a database is a demo database and brings it up to date with the demo's steps.
 * isDemoDatabase runs first, under the cross-server lock, and either settles that the database is
 * a demo one (creating DEMO_VERSION when it is missing) or leaves it untouched. fillDemoData then
 * walks the steps in order, giving the step at index i the version i + 1. It applies each step
 * whose version is above the highest one recorded, in that step's own transaction together with
 * its DEMO_VERSION row.
 */
#include "server/dictionary/demo_data.h"

#include <cstdint>
#include <set>
#include <string>
#include <utility>

#include "server/dictionary/demo_parts.h"
#include "server/dictionary/migrations.h"
#include "server/dictionary/schema_catalog.h"

namespace vnd::server {

namespace {

// Returns the highest recorded version, or 0 when DEMO_VERSION is empty. MAX over no rows yields a
// single NULL, which maps to 0, so a fresh demo database runs every step.
std::int64_t appliedSteps(db::Connection& connection) {
    auto query = connection.prepare("SELECT MAX(VERSION) FROM DEMO_VERSION");
    if (!query->step()) return 0;
    const Value version = query->column(0);
    return isNull(version) ? 0 : std::get<std::int64_t>(version);
}

// VERSION is the primary key, so each version can be recorded only once; APPLIED_AT takes its
// column default.
void record(db::Connection& connection, std::int64_t version, const std::string& description) {
    auto insert = connection.prepare(
        "INSERT INTO DEMO_VERSION (VERSION, DESCRIPTION) VALUES (:VERSION, :DESCRIPTION)");
    insert->bind("VERSION", version);
    insert->bind("DESCRIPTION", description);
    insert->step();
}

void createStepTable(db::Connection& connection) {
    // Only PostgreSQL gets a TIMESTAMP column for APPLIED_AT; other engines keep the
    // CURRENT_TIMESTAMP default in a TEXT column.
    const bool postgres = connection.engine() == db::Engine::PostgreSQL;
    connection.execute(std::string("CREATE TABLE DEMO_VERSION (\n"
                                   "  VERSION INTEGER NOT NULL PRIMARY KEY,\n"
                                   "  DESCRIPTION VARCHAR(200) NOT NULL,\n"
                                   "  APPLIED_AT ") +
                       (postgres ? "TIMESTAMP" : "TEXT") +
                       " NOT NULL DEFAULT CURRENT_TIMESTAMP\n)");
}

// The codes and names of the database's branches.
std::set<std::pair<std::string, std::string>> storedBranches(db::Connection& connection) {
    // A null branch name becomes an empty string, so the pair can still be compared with the
    // demo's pairs.
    std::set<std::pair<std::string, std::string>> stored;
    auto query = connection.prepare("SELECT CDFILIAL, NMFILIAL FROM FILIAL");
    while (query->step()) {
        const Value name = query->column(1);
        stored.emplace(std::get<std::string>(query->column(0)),
                       isNull(name) ? std::string() : std::get<std::string>(name));
    }
    return stored;
}

// Set equality ignores row order, but one extra, missing or renamed branch makes the database
// count as not a demo one.
bool holdsOnlyTheDemoBranches(const std::set<std::pair<std::string, std::string>>& stored) {
    std::set<std::pair<std::string, std::string>> demo;
    for (const demo::Branch& branch : demo::branches()) demo.emplace(branch.code, branch.name);
    return stored == demo;
}

// Decides, once, whether the database is a demo database, recording it in DEMO_VERSION.
bool isDemoDatabase(db::Connection& connection, const std::vector<DemoStep>& steps) {
    // The whole check runs in one transaction under the lock, so two servers starting together
    // cannot both create DEMO_VERSION.
    db::Transaction transaction(connection);
    lockAgainstOtherServers(connection);
    // Returns without committing, which is harmless because nothing has been written yet.
    if (tableExists(connection, "DEMO_VERSION")) return true;
    const auto branches = storedBranches(connection);
    if (branches.empty()) {
        createStepTable(connection);
    } else if (holdsOnlyTheDemoBranches(branches) && !steps.empty()) {
        createStepTable(connection);
        record(connection, 1, steps.front().description);
    } else {
        // Returns before the commit, so the database is left unchanged.
        return false;
    }
    transaction.commit();
    return true;
}

}  // namespace

const std::vector<DemoStep>& demoSteps() {
    static const std::vector<DemoStep> steps = {
        {"empresa de demonstração",
         [](db::Connection& connection) {
             demo::fillCompany(connection);
             demo::fillPeople(connection);
             demo::fillCodeTables(connection);
             demo::fillParameters(connection);
         }},
        {"lojas, mesas e comandas",
         [](db::Connection& connection) { demo::fillStores(connection); }},
        {"produtos com parâmetros de venda, percentuais e códigos externos",
         [](db::Connection& connection) { demo::fillSaleProducts(connection); }},
    };
    return steps;
}

std::optional<int> fillDemoData(db::Connection& connection, const std::vector<DemoStep>& steps) {
    if (!isDemoDatabase(connection, steps)) return std::nullopt;
    int applied = 0;
    // Example: with three steps and version 1 recorded, index 0 is skipped and indexes 1 and 2 run
    // as versions 2 and 3, so the result is 2.
    for (std::size_t index = 0; index < steps.size(); ++index) {
        const auto version = std::int64_t(index + 1);
        db::Transaction transaction(connection);
        lockAgainstOtherServers(connection);
        // Another server may have applied it while this one waited for the lock.
        if (appliedSteps(connection) >= version) continue;
        // The commit comes only after both the fill and the record. A fill that throws never
        // reaches the commit, and the step is tried again on the next call.
        steps[index].fill(connection);
        record(connection, version, steps[index].description);
        transaction.commit();
        ++applied;
    }
    return applied;
}

}  // namespace vnd::server
