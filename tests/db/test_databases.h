#pragma once
// Throwaway databases for tests that run on every engine: a SQLite file in a temporary
// directory, and a fresh schema of the PostgreSQL server named by the environment variable
// VND_TEST_POSTGRES (a connection URI).

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "db/database.h"

namespace vnd::db::testing {

// Both engines, always, so that the list of tests does not depend on the environment of the
// build; tests on an engine that is not available skip themselves (see engineAvailable).
inline std::vector<Engine> allEngines() { return {Engine::SQLite, Engine::PostgreSQL}; }

inline bool engineAvailable(Engine engine) {
    const char* url = std::getenv("VND_TEST_POSTGRES");
    return engine == Engine::SQLite || (url != nullptr && *url != '\0');
}

inline std::string engineName(const ::testing::TestParamInfo<Engine>& info) {
    return info.param == Engine::SQLite ? "SQLite" : "PostgreSQL";
}

// One empty database; further connections to it see the same tables.
class TestDatabase {
public:
    explicit TestDatabase(Engine engine) : engine_(engine) {
        static std::atomic<int> count{0};
        const std::string unique = std::to_string(getpid()) + "_" + std::to_string(++count);
        if (engine_ == Engine::SQLite) {
            directory_ = std::filesystem::temp_directory_path() / ("vnd_db_test_" + unique);
            std::filesystem::create_directories(directory_);
            url_ = "sqlite:" + (directory_ / "test.db").string();
        } else {
            url_ = std::getenv("VND_TEST_POSTGRES");
            schema_ = "t_" + unique;
            open(url_)->execute("CREATE SCHEMA " + schema_);
        }
        connection_ = connect();
    }
    TestDatabase(const TestDatabase&) = delete;
    TestDatabase& operator=(const TestDatabase&) = delete;
    ~TestDatabase() {
        connection_.reset();
        if (engine_ == Engine::SQLite) {
            std::error_code ignored;
            std::filesystem::remove_all(directory_, ignored);
        } else {
            try {
                open(url_)->execute("DROP SCHEMA " + schema_ + " CASCADE");
            } catch (const DbError&) {
            }
        }
    }

    Connection& connection() { return *connection_; }

    // Another connection to the same database, as a second user would have.
    std::unique_ptr<Connection> connect() const {
        std::unique_ptr<Connection> connection = open(url_);
        if (engine_ == Engine::PostgreSQL) {
            connection->execute("SET search_path TO " + schema_ + ", public");
        }
        return connection;
    }

private:
    Engine engine_;
    std::string url_;
    std::filesystem::path directory_;
    std::string schema_;
    std::unique_ptr<Connection> connection_;
};

// A test that runs once per engine on a fresh database; it skips itself on an engine that is
// not available. Fixtures that derive from it call its SetUp first and stop when IsSkipped().
class EngineTest : public ::testing::TestWithParam<Engine> {
protected:
    void SetUp() override {
        if (!engineAvailable(GetParam())) GTEST_SKIP() << "VND_TEST_POSTGRES não definido";
        database_.emplace(GetParam());
    }
    TestDatabase& database() { return *database_; }
    Connection& db() { return database_->connection(); }

private:
    std::optional<TestDatabase> database_;
};

}  // namespace vnd::db::testing
