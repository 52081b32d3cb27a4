#include "db/statement_cache.h"

#include <cstdint>
#include <list>
#include <unordered_map>
#include <utility>

namespace vnd::db {

namespace {

struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const {
        return std::hash<std::string_view>{}(text);
    }
};

}  // namespace

// The idle statements, most recently returned first, shared with the lent statements so that
// they find it while the connection lives and know when it is gone.
class StatementCache::Shelf {
public:
    explicit Shelf(std::size_t capacity) : capacity_(capacity) {}

    std::unique_ptr<Statement> take(std::string_view sql) {
        const auto found = index_.find(sql);
        if (found == index_.end()) return nullptr;
        std::unique_ptr<Statement> statement = std::move(found->second->second);
        idle_.erase(found->second);
        index_.erase(found);
        return statement;
    }

    // Keeps a returned statement, ready for its next caller. One idle statement per text is
    // enough: a second one, back from a nested use, is dropped.
    void giveBack(std::string sql, std::unique_ptr<Statement> statement, std::uint64_t generation) {
        if (generation != generation_ || index_.contains(sql)) return;
        statement->reset();
        statement->clearBindings();
        idle_.emplace_front(std::move(sql), std::move(statement));
        index_.emplace(idle_.front().first, idle_.begin());
        while (idle_.size() > capacity_) {
            index_.erase(idle_.back().first);
            idle_.pop_back();
        }
    }

    // Statements lent before the last clear() are not taken back.
    std::uint64_t generation() const { return generation_; }
    void clear() {
        index_.clear();
        idle_.clear();
        ++generation_;
    }

private:
    using Entry = std::pair<std::string, std::unique_ptr<Statement>>;
    std::size_t capacity_;
    std::uint64_t generation_ = 0;
    std::list<Entry> idle_;
    std::unordered_map<std::string, std::list<Entry>::iterator, TextHash, std::equal_to<>> index_;
};

class StatementCache::LentStatement final : public Statement {
public:
    LentStatement(const std::shared_ptr<Shelf>& shelf, std::string sql,
                  std::unique_ptr<Statement> statement)
        : shelf_(shelf),
          generation_(shelf->generation()),
          sql_(std::move(sql)),
          statement_(std::move(statement)) {}
    LentStatement(const LentStatement&) = delete;
    LentStatement& operator=(const LentStatement&) = delete;
    ~LentStatement() override {
        const std::shared_ptr<Shelf> shelf = shelf_.lock();
        if (!shelf) return;
        try {
            shelf->giveBack(std::move(sql_), std::move(statement_), generation_);
        } catch (...) {
            // A statement that cannot be made ready again is not kept.
        }
    }

    void bind(std::string_view name, const Value& value) override { statement_->bind(name, value); }
    void clearBindings() override { statement_->clearBindings(); }
    bool step() override { return statement_->step(); }
    int columnCount() const override { return statement_->columnCount(); }
    std::string columnName(int column) const override { return statement_->columnName(column); }
    ValueView columnView(int column) const override { return statement_->columnView(column); }
    std::int64_t changes() const override { return statement_->changes(); }
    void reset() override { statement_->reset(); }

private:
    std::weak_ptr<Shelf> shelf_;
    std::uint64_t generation_;
    std::string sql_;
    std::unique_ptr<Statement> statement_;
};

StatementCache::StatementCache(std::size_t capacity) : shelf_(std::make_shared<Shelf>(capacity)) {}

StatementCache::~StatementCache() = default;

std::unique_ptr<Statement> StatementCache::lend(std::string_view sql, const Prepare& prepare) {
    std::unique_ptr<Statement> statement = shelf_->take(sql);
    if (!statement) statement = prepare(sql);
    return std::make_unique<LentStatement>(shelf_, std::string(sql), std::move(statement));
}

void StatementCache::clear() { shelf_->clear(); }

}  // namespace vnd::db
