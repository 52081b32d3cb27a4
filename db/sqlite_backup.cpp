#include "db/sqlite_backup.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <string_view>
#include <system_error>
#include <thread>

namespace vnd::db {
namespace {

constexpr std::string_view kSqlitePrefix = "sqlite:";
constexpr int kBusyTimeoutMs = 5000;

// An open SQLite handle, closed on every way out.
class Handle {
public:
    Handle(const std::filesystem::path& path, int flags) {
        if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) == SQLITE_OK) {
            sqlite3_busy_timeout(db_, kBusyTimeoutMs);
            return;
        }
        error_ = db_ != nullptr ? sqlite3_errmsg(db_) : "sem memória";
    }
    ~Handle() { sqlite3_close_v2(db_); }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;

    sqlite3* get() const { return db_; }
    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }

private:
    sqlite3* db_ = nullptr;
    std::string error_;
};

// Copies every page in one step: the copy holds one read transaction of the source, which in
// WAL mode does not stop writers, so it is the database as of that moment. A source locked by
// a writer outside WAL is waited for a bounded time.
void copyPages(const Handle& source, const Handle& copy, const std::filesystem::path& target) {
    sqlite3_backup* backup = sqlite3_backup_init(copy.get(), "main", source.get(), "main");
    if (backup == nullptr) {
        throw BackupError("Não foi possível iniciar a cópia em " + target.string() + ": " +
                          sqlite3_errmsg(copy.get()));
    }
    int rc = SQLITE_OK;
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(kBusyTimeoutMs);
    do {
        rc = sqlite3_backup_step(backup, -1);
        if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    } while ((rc == SQLITE_BUSY || rc == SQLITE_LOCKED || rc == SQLITE_OK) &&
             std::chrono::steady_clock::now() < deadline);
    sqlite3_backup_finish(backup);
    if (rc != SQLITE_DONE) {
        const std::string reason = rc == SQLITE_BUSY || rc == SQLITE_LOCKED
                                       ? "o banco ficou bloqueado"
                                       : sqlite3_errstr(rc);
        throw BackupError("A cópia em " + target.string() + " falhou: " + reason);
    }
}

// The rename is on disk once the folder is.
void syncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

void backupSqlite(const std::string& databaseUrl, const std::filesystem::path& target) {
    if (!std::string_view(databaseUrl).starts_with(kSqlitePrefix)) {
        throw BackupError(
            "A cópia com --backup é de um banco SQLite; para PostgreSQL use pg_dump "
            "(veja /usr/share/doc/vnd-server/operations.md).");
    }
    const std::filesystem::path database = databaseUrl.substr(kSqlitePrefix.size());
    std::error_code error;
    if (!std::filesystem::is_regular_file(database, error)) {
        throw BackupError("O banco " + database.string() + " não existe.");
    }
    const std::filesystem::path folder =
        target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
    if (!std::filesystem::exists(folder, error)) {
        throw BackupError("A pasta " + folder.string() + " não existe.");
    }
    if (!std::filesystem::is_directory(folder, error)) {
        throw BackupError(folder.string() + " não é uma pasta.");
    }
    if (std::filesystem::equivalent(database, target, error)) {
        throw BackupError("A cópia não pode ser gravada sobre o próprio banco " +
                          database.string() + ".");
    }
    std::filesystem::path partial = target;
    partial += ".parcial-" + std::to_string(::getpid());
    std::filesystem::remove(partial, error);
    try {
        {
            // The copy is created first, so that a target that cannot be written is refused
            // before the database is opened at all.
            const Handle copy(partial, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
            if (!copy.ok()) {
                throw BackupError("Não foi possível gravar a cópia em " + target.string() + ": " +
                                  copy.error());
            }
            // Read-only: nothing is written to the database, not even a checkpoint on close.
            const Handle source(database, SQLITE_OPEN_READONLY);
            if (!source.ok()) {
                throw BackupError("Não foi possível abrir o banco " + database.string() + ": " +
                                  source.error());
            }
            copyPages(source, copy, target);
        }
        std::filesystem::rename(partial, target, error);
        if (error) {
            throw BackupError("Não foi possível gravar a cópia em " + target.string() + ": " +
                              error.message());
        }
    } catch (...) {
        std::filesystem::remove(partial, error);
        std::filesystem::remove(std::filesystem::path(partial) += "-journal", error);
        throw;
    }
    syncFolder(folder);
}

}  // namespace vnd::db
