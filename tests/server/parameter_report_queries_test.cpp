// The queries of the parameter report as the desktop ships them (Vnd086.json), run unchanged on
// every engine over the demo company: each layout answers its branches with the names beside
// the codes, and the cost type's position, stored as text, names its cost type whatever the
// text holds.

#include <gtest/gtest.h>
#include <simdjson.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "server/dictionary/demo_data.h"
#include "server/dictionary/migrations.h"
#include "tests/db/test_databases.h"

namespace vnd::server {
namespace {

using Params = std::vector<std::pair<std::string, std::string>>;

// The query texts of the shipped layouts, in the order the report lists them.
std::vector<std::string> shippedLayoutQueries() {
    const char* root = std::getenv("VND_SOURCE_DIR");
    const std::string path =
        std::string(root ? root : ".") + "/screens/auxiliary/relparam/Vnd086.json";
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    simdjson::dom::parser parser;
    simdjson::dom::element definition = parser.parse(simdjson::padded_string(text.str()));
    std::vector<std::string> queries;
    for (simdjson::dom::element layout : definition["layouts"].get_array()) {
        queries.emplace_back(std::string_view(layout["sql"].get_string()));
    }
    return queries;
}

class ParameterReportQueries : public db::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        if (IsSkipped()) return;
        migrate(db());
        ASSERT_TRUE(fillDemoData(db()));
        queries_ = shippedLayoutQueries();
        ASSERT_EQ(queries_.size(), 2U);
    }

    // Per row, the branch code and the value of `column`, as text ("<null>" for null).
    std::vector<std::pair<std::string, std::string>> run(int layout, const Params& params,
                                                         const std::string& column) {
        const std::string& sql = queries_.at(std::size_t(layout));
        auto query = db().prepare(sql);
        for (const auto& [name, value] : params) {
            if (sql.find(':' + name) != std::string::npos) query->bind(name, value);
        }
        int branchAt = -1;
        int columnAt = -1;
        for (int i = 0; i < query->columnCount(); ++i) {
            if (query->columnName(i) == "CDFILIAL" && branchAt < 0) branchAt = i;
            if (query->columnName(i) == column) columnAt = i;
        }
        EXPECT_GE(branchAt, 0);
        EXPECT_GE(columnAt, 0) << column;
        std::vector<std::pair<std::string, std::string>> rows;
        while (query->step()) {
            const Value value = query->column(columnAt);
            const auto* text = std::get_if<std::string>(&value);
            rows.emplace_back(std::get<std::string>(query->column(branchAt)),
                              text ? *text : "<null>");
        }
        return rows;
    }

    void storeCostType(const std::string& branch, const std::string& position) {
        auto update =
            db().prepare("UPDATE PARAVEND SET IDCUSFOPRECO = :POSITION WHERE CDFILIAL = :BRANCH");
        update->bind("POSITION", position);
        update->bind("BRANCH", branch);
        update->step();
        ASSERT_EQ(update->changes(), 1);
    }

private:
    std::vector<std::string> queries_;
};

TEST_P(ParameterReportQueries, EachLayoutAnswersItsBranchesWithTheNamesBesideTheCodes) {
    using Rows = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(run(0, {{"P_CDFILIAL", "0001"}}, "NMFILIAL"), (Rows{{"0001", "MATRIZ"}}));
    EXPECT_EQ(run(0, {{"P_CDFILIAL", "0004"}}, "NMFILIAL"), Rows{})
        << "the branch without parameters";
    const Rows restricted = run(1, {{"P_CDFILIAL", "0002"}, {"P_TCDFILIAL", ""}}, "CDFILIAL");
    EXPECT_EQ(restricted, (Rows{{"0002", "0002"}}));
    const Rows every = run(1, {{"P_CDFILIAL", "0001"}, {"P_TCDFILIAL", "T"}}, "CDFILIAL");
    ASSERT_EQ(every.size(), 4U);
    for (std::size_t i = 1; i < every.size(); ++i) EXPECT_LT(every[i - 1].first, every[i].first);
}

// The cost type is the position in TIPOCUSTO by code; text that is no position in it leaves
// the name empty and must not make either engine refuse the query.
TEST_P(ParameterReportQueries, TheCostTypeIsNamedByItsStoredPositionWhateverTheText) {
    const std::pair<std::string, std::string> cases[] = {
        {"01", "Custo Médio"},    {"03", "Custo de Reposição"},
        {"5", "Custo Gerencial"}, {" 2", "Custo da Última Entrada"},
        {"", "<null>"},           {"00", "<null>"},
        {"06", "<null>"},         {"X", "<null>"},
        {"1A", "<null>"},         {"-1", "<null>"},
    };
    for (const auto& [stored, name] : cases) {
        storeCostType("0001", stored);
        for (int layout : {0, 1}) {
            const auto rows =
                run(layout, {{"P_CDFILIAL", "0001"}, {"P_TCDFILIAL", ""}}, "NMCUSFOPRECO");
            ASSERT_EQ(rows.size(), 1U) << "layout " << layout << " stored '" << stored << "'";
            EXPECT_EQ(rows[0].second, name) << "layout " << layout << " stored '" << stored << "'";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, ParameterReportQueries,
                         ::testing::ValuesIn(db::testing::allEngines()), db::testing::engineName);

}  // namespace
}  // namespace vnd::server
