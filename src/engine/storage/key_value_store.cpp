/*
 * Keeps text, integer and floating-point values in a SQLite table behind an in-memory map of
 * pending writes. Setters and deletes change only that map and a cleared flag; reads consult both
 * before the table, so a write is visible at once. Flushing sends everything in one transaction
 * and drops the pending state only after the commit succeeds, so refused writes stay readable and
 * are tried again. Opening checks the whole file first and renames a damaged one so that a new one
 * can start.
 */
#include "engine/storage/key_value_store.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <system_error>
#include <variant>

#include <fmt/format.h>
#include <sqlite3.h>

#include "engine/core/log.h"

namespace eng {

namespace {

namespace fs = std::filesystem;

/// A prepared statement, reset after each use so that it holds no lock.
class Statement final {
public:
    Statement() = default;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement() { sqlite3_finalize(statement_); }

    bool Prepare(sqlite3* db, const char* sql) {
        return sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement_, nullptr) == SQLITE_OK;
    }
    // Binding fails on a statement that was stepped and not reset, so the reset comes first.
    // Clearing turns each parameter to NULL, so no value of the previous use lingers.
    sqlite3_stmt* Use() {
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
        return statement_;
    }
    void Done() { sqlite3_reset(statement_); }

private:
    sqlite3_stmt* statement_ = nullptr;
};

// The key is parameter 1 in each statement that takes one. SQLITE_TRANSIENT makes SQLite copy the
// bytes, so the view need not outlive the call.
void BindKey(sqlite3_stmt* statement, std::string_view key) {
    sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
}

/// Closes the database after the statements, which are declared later.
struct Connection final {
    sqlite3* db = nullptr;
    Connection() = default;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    // With an unfinalized statement left, sqlite3_close would refuse and the connection would stay
    // open.
    ~Connection() { sqlite3_close(db); }
};

/// A value as written; none for a deleted key.
using Value = std::optional<std::variant<std::string, std::int64_t, double>>;

// The low byte of an extended code is its primary code: SQLITE_CORRUPT_INDEX is 779, and 779 &
// 0xff is 11, SQLITE_CORRUPT. Other failures, such as a locked file, must not count, since Open
// renames the file on this answer.
bool Damaged(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

}  // namespace

struct KeyValueStore::Impl {
    // Must stay ahead of the statements: members are destroyed in reverse order, so these are
    // finalized before the connection closes.
    Connection connection;
    sqlite3*& db = connection.db;
    Statement get, set, remove, removeAll, begin, commit, rollback;
    /// Writes not yet durable, newest value per key; reads look here first.
    std::map<std::string, Value, std::less<>> pending;
    /// `DeleteAll` since the last durable flush: the file's rows no longer count.
    bool cleared = false;
    // True from the first refused flush until one succeeds, so that an outage is reported once and
    // not at each retry.
    bool failing = false;
    /// When the frame loop last tried refused writes, on the clock it passes in.
    std::optional<double> lastTry;

    // The flag counts by itself: after a DeleteAll with no later write the map is empty, yet the
    // file still has rows to remove.
    bool Changed() const { return cleared || !pending.empty(); }

    bool Run(Statement& statement) {
        const int result = sqlite3_step(statement.Use());
        statement.Done();
        return result == SQLITE_DONE;
    }

    /// The value a key has now: the pending write, else the file's row.
    template <class Read>
    void Get(std::string_view key, Read read) {
        // A pending deletion ends the lookup without calling `read`, which hides the row still in
        // the file. `read` runs at most once, and not at all for an absent key.
        if (auto found = pending.find(key); found != pending.end()) {
            if (found->second) read(*found->second);
            return;
        }
        if (cleared) return;
        sqlite3_stmt* s = get.Use();
        BindKey(s, key);
        const int result = sqlite3_step(s);
        if (result == SQLITE_ROW) {
            switch (sqlite3_column_type(s, 0)) {
                case SQLITE_TEXT:
                    read(std::variant<std::string, std::int64_t, double>(
                        std::string(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)),
                                    static_cast<std::size_t>(sqlite3_column_bytes(s, 0)))));
                    break;
                case SQLITE_INTEGER:
                    read(std::variant<std::string, std::int64_t, double>(
                        static_cast<std::int64_t>(sqlite3_column_int64(s, 0))));
                    break;
                case SQLITE_FLOAT:
                    read(std::variant<std::string, std::int64_t, double>(sqlite3_column_double(s, 0)));
                    break;
                // A NULL or blob counts as present with an empty text: HasKey says true, GetInt
                // gives its fallback.
                default:
                    read(std::variant<std::string, std::int64_t, double>(std::string()));
            }
        } else if (result != SQLITE_DONE) {
            LogError("The key-value store could not read \"{}\": {}", key, sqlite3_errmsg(db));
        }
        // Comes last because the column text and its pointer are valid only until the statement is
        // reset.
        get.Done();
    }

    /// Writes everything pending in one transaction; the reason when refused.
    std::optional<std::string> Commit() {
        // Some errors, a full disk for one, can make SQLite roll back by itself. Autocommit is off
        // only while a transaction is still open, so ROLLBACK runs just then, and the next attempt
        // can begin afresh.
        auto refuse = [&](int code) -> std::optional<std::string> {
            std::string why = sqlite3_errstr(code);
            if (sqlite3_get_autocommit(db) == 0) Run(rollback);
            return why;
        };
        // BEGIN IMMEDIATE takes the write lock up front, so a database locked by another writer
        // refuses here, before any row changes.
        int result = sqlite3_step(begin.Use());
        begin.Done();
        if (result != SQLITE_DONE) return refuse(result);
        // Must precede the loop: DeleteAll empties the map, so what is pending now was written
        // after it. DeleteAll then SetInt("a", 1) leaves the single row "a".
        if (cleared) {
            result = sqlite3_step(removeAll.Use());
            removeAll.Done();
            if (result != SQLITE_DONE) return refuse(result);
        }
        for (const auto& [key, value] : pending) {
            sqlite3_stmt* s = value ? set.Use() : remove.Use();
            BindKey(s, key);
            if (value) {
                if (const auto* text = std::get_if<std::string>(&*value))
                    sqlite3_bind_text(s, 2, text->data(), static_cast<int>(text->size()), SQLITE_TRANSIENT);
                else if (const auto* number = std::get_if<std::int64_t>(&*value))
                    sqlite3_bind_int64(s, 2, *number);
                else
                    sqlite3_bind_double(s, 2, std::get<double>(*value));
            }
            result = sqlite3_step(s);
            (value ? set : remove).Done();
            if (result != SQLITE_DONE) return refuse(result);
        }
        result = sqlite3_step(commit.Use());
        commit.Done();
        if (result != SQLITE_DONE) return refuse(result);
        return std::nullopt;
    }
};

KeyValueStore::KeyValueStore(std::string path, std::unique_ptr<Impl> impl)
    : path_(std::move(path)), impl_(std::move(impl)) {}

KeyValueStore::~KeyValueStore() { Flush(); }

// Returns an empty path when the main file cannot be renamed; Open then gives up without a second
// attempt.
fs::path KeyValueStore::SetAside(const fs::path& file) {
    const auto stamp =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    fs::path target = file;
    target += fmt::format(".damaged-{}", stamp);
    std::error_code error;
    fs::rename(file, target, error);
    if (error) return {};
    // SQLite finds these companions by name, so they follow the file: "save.db-wal" becomes
    // "save.db.damaged-1700000000-wal". Left behind, they would sit beside the new database as if
    // they were its own.
    for (const char* journal : {"-wal", "-shm", "-journal"}) {
        fs::path from = file, to = target;
        from += journal;
        to += journal;
        std::error_code ignored;
        if (fs::exists(from, ignored)) fs::rename(from, to, ignored);
    }
    return target;
}

std::unique_ptr<KeyValueStore> KeyValueStore::Open(const std::string& path) {
    fs::path folder = fs::path(path).parent_path();
    std::error_code error;
    if (!folder.empty()) fs::create_directories(folder, error);
    if (error) {
        LogError("Cannot create the data folder {}: {}", folder.string(), error.message());
        return nullptr;
    }
    auto attempt = [&path]() {
        auto impl = std::make_unique<Impl>();
        // The text is copied while the connection is alive. Returning from the attempt destroys
        // `impl` and closes the file, so SetAside renames a file this code no longer holds open.
        auto fail = [&](int code) {
            const std::string why = impl->db ? sqlite3_errmsg(impl->db) : "out of memory";
            return std::make_pair(std::unique_ptr<Impl>(), std::make_pair(code, why));
        };
        int code = sqlite3_open_v2(path.c_str(), &impl->db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        if (code != SQLITE_OK) return fail(code);
        sqlite3_extended_result_codes(impl->db, 1);
        // A damaged file can open and fail only at its first read: look at every page now.
        code = sqlite3_exec(impl->db,
                            "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;"
                            "CREATE TABLE IF NOT EXISTS entries (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;",
                            nullptr, nullptr, nullptr);
        if (code != SQLITE_OK) return fail(code);
        sqlite3_stmt* check = nullptr;
        code = sqlite3_prepare_v2(impl->db, "PRAGMA quick_check", -1, &check, nullptr);
        if (code == SQLITE_OK) {
            code = sqlite3_step(check);
            const bool fine = code == SQLITE_ROW &&
                              std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) == "ok";
            sqlite3_finalize(check);
            // quick_check reports problems as ordinary rows, so a row other than "ok" is turned
            // into SQLITE_CORRUPT for Damaged to recognise.
            if (!fine) return fail(code == SQLITE_ROW ? SQLITE_CORRUPT : code);
        } else {
            return fail(code);
        }
        // Needs the table created above, as SQLite resolves table names when preparing. The chain
        // stops at the first failure, so the error code read next belongs to it.
        const bool prepared = impl->get.Prepare(impl->db, "SELECT value FROM entries WHERE key = ?1") &&
                              impl->set.Prepare(impl->db,
                                                "INSERT INTO entries (key, value) VALUES (?1, ?2) "
                                                "ON CONFLICT (key) DO UPDATE SET value = excluded.value") &&
                              impl->remove.Prepare(impl->db, "DELETE FROM entries WHERE key = ?1") &&
                              impl->removeAll.Prepare(impl->db, "DELETE FROM entries") &&
                              impl->begin.Prepare(impl->db, "BEGIN IMMEDIATE") &&
                              impl->commit.Prepare(impl->db, "COMMIT") && impl->rollback.Prepare(impl->db, "ROLLBACK");
        if (!prepared) return fail(sqlite3_errcode(impl->db));
        return std::make_pair(std::move(impl), std::make_pair(SQLITE_OK, std::string()));
    };

    auto [impl, failure] = attempt();
    fs::path setAside;
    // One retry, for damage only; any other failure leaves the file where it is and yields null.
    if (!impl && Damaged(failure.first)) {
        setAside = SetAside(path);
        if (!setAside.empty()) {
            LogWarning("The key-value store {} is damaged ({}); it was set aside as {} and a new one started", path,
                       failure.second, setAside.string());
            std::tie(impl, failure) = attempt();
        }
    }
    if (!impl) {
        LogError("Cannot open the key-value store {}: {}", path, failure.second);
        return nullptr;
    }
    std::unique_ptr<KeyValueStore> store(new KeyValueStore(path, std::move(impl)));
    store->setAside_ = std::move(setAside);
    return store;
}

bool KeyValueStore::HasKey(std::string_view key) const {
    bool found = false;
    impl_->Get(key, [&](const auto&) { found = true; });
    return found;
}

// No conversion between kinds: a key last set by SetInt gives the fallback here, though HasKey is
// true.
std::string KeyValueStore::GetString(std::string_view key, std::string_view fallback) const {
    std::string value(fallback);
    impl_->Get(key, [&](const auto& stored) {
        if (const auto* text = std::get_if<std::string>(&stored)) value = *text;
    });
    return value;
}

// The file holds 64-bit integers, so larger ones are clamped: with a 32-bit int, 5000000000 reads
// as 2147483647.
int KeyValueStore::GetInt(std::string_view key, int fallback) const {
    int value = fallback;
    impl_->Get(key, [&](const auto& stored) {
        if (const auto* number = std::get_if<std::int64_t>(&stored))
            value = static_cast<int>(
                std::clamp<std::int64_t>(*number, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    });
    return value;
}

float KeyValueStore::GetFloat(std::string_view key, float fallback) const {
    float value = fallback;
    impl_->Get(key, [&](const auto& stored) {
        if (const auto* number = std::get_if<double>(&stored)) value = static_cast<float>(*number);
    });
    return value;
}

void KeyValueStore::SetString(std::string_view key, std::string_view value) {
    impl_->pending.insert_or_assign(std::string(key), Value(std::string(value)));
}

void KeyValueStore::SetInt(std::string_view key, int value) {
    impl_->pending.insert_or_assign(std::string(key), Value(static_cast<std::int64_t>(value)));
}

// Widening to double is exact, and the column has no declared type, so SQLite keeps 3.0 as a float
// instead of turning it into an integer, which GetFloat would not accept.
void KeyValueStore::SetFloat(std::string_view key, float value) {
    impl_->pending.insert_or_assign(std::string(key), Value(static_cast<double>(value)));
}

// After DeleteAll a key without a pending write is already gone. Otherwise the deletion is
// recorded even if the file has no such row; deleting nothing still succeeds.
void KeyValueStore::DeleteKey(std::string_view key) {
    if (impl_->cleared && !impl_->pending.contains(key)) return;
    impl_->pending.insert_or_assign(std::string(key), Value());
}

void KeyValueStore::DeleteAll() {
    impl_->pending.clear();
    impl_->cleared = true;
}

bool KeyValueStore::Flush() {
    if (!impl_->Changed()) return true;
    if (std::optional<std::string> refused = impl_->Commit()) {
        if (!impl_->failing) {
            impl_->failing = true;
            LogError("The key-value store {} could not save its writes: {}; they are kept and tried again", path_,
                     *refused);
            OnWriteFailed(*refused);
        }
        return false;
    }
    // Cleared before OnWriteRecovered runs, so a write made inside that call stays pending for the
    // next flush.
    impl_->pending.clear();
    impl_->cleared = false;
    if (impl_->failing) {
        impl_->failing = false;
        LogInfo("The key-value store {} saves again", path_);
        OnWriteRecovered();
    }
    return true;
}

// While failing, a refused try at 20 keeps later frames from trying until `now` reaches 20 +
// RetrySeconds. Direct calls to Flush are not held back and leave `lastTry` alone.
void KeyValueStore::EndOfFrame(double now) {
    if (!impl_->Changed()) return;
    if (impl_->failing && impl_->lastTry && now - *impl_->lastTry < RetrySeconds) return;
    impl_->lastTry = now;
    Flush();
}

bool KeyValueStore::Pending() const { return impl_->Changed(); }

bool KeyValueStore::Failing() const { return impl_->failing; }

}  // namespace eng
