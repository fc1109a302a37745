#pragma once

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace vantorel {

// One prepared statement. Values enter only through Bind, so no SQL text is ever built from input.
// Parameters and columns count from 1 and 0, as SQLite counts them.
class Statement final {
public:
    Statement(sqlite3* db, std::string_view sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& Bind(int index, int64_t value);
    Statement& Bind(int index, std::string_view value);
    Statement& BindNull(int index);

    // True while a row is there to read; false when the statement is done. Throws on failure.
    bool Step();
    void Run();  // steps to the end, for statements without rows

    int64_t Int(int column) const;
    std::string Text(int column) const;
    bool IsNull(int column) const;

private:
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
};

// The file at hand is no database, or a damaged one.
class DamagedStore final : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The server's state: one SQLite file in WAL mode with synchronous=FULL, so a committed write survives
// a killed process. Callers serialise their use of it.
class Database final {
public:
    // Throws DamagedStore for a file that is no database or fails its check.
    explicit Database(const std::filesystem::path& file);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    Statement Prepare(std::string_view sql) { return Statement(db_, sql); }
    void Run(std::string_view sql) { Prepare(sql).Run(); }
    /// Resets every read statement that is still under way, ending its snapshot.
    void FinishReads();
    int64_t LastInsertId() const;

private:
    void CheckIntact(const std::filesystem::path& file);
    sqlite3* db_ = nullptr;
};

// BEGIN IMMEDIATE ... COMMIT; rolls back when left without Commit.
class Transaction final {
public:
    explicit Transaction(Database& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void Commit();

private:
    Database& db_;
    bool done_ = false;
};

}  // namespace vantorel
