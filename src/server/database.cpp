/*
 * Wraps the SQLite C interface so that failures become exceptions and handles are released by
 * destructors. Opening a file checks it before any setting is changed, and tells a damaged store
 * from one that merely could not be opened. Statements and transactions borrow the Database's
 * connection, so they must end before it does.
 */
#include "server/database.h"

#include <sqlite3.h>

#include <stdexcept>

namespace vantorel {

namespace {

[[noreturn]] void Fail(sqlite3* db, const char* what) {
    throw std::runtime_error(std::string(what) + ": " + sqlite3_errmsg(db));
}

}  // namespace

Statement::Statement(sqlite3* db, std::string_view sql) : db_(db) {
    // The length is passed along, so the text need not end in a zero byte. Only the first
    // statement in it is prepared.
    if (sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &stmt_, nullptr) != SQLITE_OK) {
        Fail(db_, "cannot prepare a statement");
    }
}

Statement::~Statement() { sqlite3_finalize(stmt_); }

Statement& Statement::Bind(int index, int64_t value) {
    if (sqlite3_bind_int64(stmt_, index, value) != SQLITE_OK) Fail(db_, "cannot bind");
    return *this;
}

Statement& Statement::Bind(int index, std::string_view value) {
    // SQLITE_TRANSIENT makes SQLite copy the text, so the caller's string may go away before Step.
    if (sqlite3_bind_text(stmt_, index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT) != SQLITE_OK) {
        Fail(db_, "cannot bind");
    }
    return *this;
}

Statement& Statement::BindNull(int index) {
    if (sqlite3_bind_null(stmt_, index) != SQLITE_OK) Fail(db_, "cannot bind");
    return *this;
}

bool Statement::Step() {
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    Fail(db_, "statement failed");
}

void Statement::Run() {
    while (Step()) {
    }
}

int64_t Statement::Int(int column) const { return sqlite3_column_int64(stmt_, column); }

std::string Statement::Text(int column) const {
    const auto* text = sqlite3_column_text(stmt_, column);
    // NULL reads as an empty string; IsNull tells the two apart.
    if (text == nullptr) return {};
    // The byte count is asked for after the text, so it measures the UTF-8 form, and text with
    // zero bytes inside keeps its full length.
    return std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(sqlite3_column_bytes(stmt_, column)));
}

bool Statement::IsNull(int column) const { return sqlite3_column_type(stmt_, column) == SQLITE_NULL; }

Database::Database(const std::filesystem::path& file) {
    if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
        // A failed open usually still yields a handle, which holds the reason and has to be
        // closed. The message is copied first because closing frees it.
        const std::string reason = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        throw std::runtime_error("cannot open " + file.string() + ": " + reason);
    }
    sqlite3_busy_timeout(db_, 5000);
    CheckIntact(file);
    Prepare("PRAGMA journal_mode=WAL").Run();
    Run("PRAGMA synchronous=FULL");
    // After a checkpoint the log file is cut back to this size.
    Prepare("PRAGMA journal_size_limit=8388608").Run();
    Run("PRAGMA foreign_keys=ON");
}

// Uses the C calls directly because Statement would turn each failure into the same runtime_error.
// On failure it closes the connection itself: the constructor is then left by an exception, and
// ~Database does not run.
void Database::CheckIntact(const std::filesystem::path& file) {
    sqlite3_stmt* check = nullptr;
    int rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr);
    std::string verdict;
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(check);
        if (rc == SQLITE_ROW) verdict = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
    }
    const std::string reason = rc == SQLITE_ROW ? verdict : sqlite3_errmsg(db_);
    sqlite3_finalize(check);
    if (rc == SQLITE_ROW && verdict == "ok") return;
    // The low byte is the primary code, without the extended detail. A lock or an I/O error is
    // therefore not reported as damage.
    const int primary = sqlite3_errcode(db_) & 0xff;
    const bool damaged = rc == SQLITE_ROW || primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
    sqlite3_close(db_);
    db_ = nullptr;
    if (damaged) throw DamagedStore(file.string() + ": " + reason);
    throw std::runtime_error("cannot open " + file.string() + ": " + reason);
}

Database::~Database() { sqlite3_close(db_); }

void Database::FinishReads() {
    for (sqlite3_stmt* statement = sqlite3_next_stmt(db_, nullptr); statement;
         statement = sqlite3_next_stmt(db_, statement))
        if (sqlite3_stmt_busy(statement) && sqlite3_stmt_readonly(statement)) sqlite3_reset(statement);
}

int64_t Database::LastInsertId() const { return sqlite3_last_insert_rowid(db_); }

// IMMEDIATE takes the write lock at the start, so a transaction that reads first cannot fail later
// when it turns to writing. SQLite does not nest BEGIN, so a second Transaction inside this one
// throws.
Transaction::Transaction(Database& db) : db_(db) { db_.Run("BEGIN IMMEDIATE"); }

Transaction::~Transaction() {
    if (!done_) {
        try {
            // SQLite may have rolled back by itself after an error, which makes this fail; an
            // exception leaving a destructor would end the process.
            db_.Run("ROLLBACK");
        } catch (...) {
        }
    }
}

// A read that was stepped and not yet finished keeps the connection's
// snapshot of the log open past the commit, and while one is open the
// checkpoint cannot start the log over: under steady saves it grew without
// bound. The transaction's reads are done by its commit, so they end here.
void Transaction::Commit() {
    db_.FinishReads();
    db_.Run("COMMIT");
    // Set only after COMMIT succeeded, so that a commit that throws is still rolled back by the
    // destructor.
    done_ = true;
}

}  // namespace vantorel
