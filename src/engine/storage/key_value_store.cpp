#include "engine/storage/key_value_store.h"

#include <algorithm>
#include <filesystem>
#include <limits>
#include <system_error>

#include <sqlite3.h>

#include "engine/core/log.h"

namespace eng {

namespace {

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
    sqlite3_stmt* Use() {
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
        return statement_;
    }
    void Done() { sqlite3_reset(statement_); }

private:
    sqlite3_stmt* statement_ = nullptr;
};

void BindKey(sqlite3_stmt* statement, std::string_view key) {
    sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
}

}  // namespace

namespace {

/// Closes the database after the statements, which are declared later.
struct Connection final {
    sqlite3* db = nullptr;
    Connection() = default;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() { sqlite3_close(db); }
};

}  // namespace

struct KeyValueStore::Impl {
    Connection connection;
    sqlite3*& db = connection.db;
    Statement get, set, remove, removeAll, begin, commit, rollback;
    bool changed = false;

    const char* Error() const { return sqlite3_errmsg(db); }
    bool InTransaction() const { return sqlite3_get_autocommit(db) == 0; }

    bool Run(Statement& statement) {
        int result = sqlite3_step(statement.Use());
        statement.Done();
        return result == SQLITE_DONE;
    }

    /// Runs one write inside the frame's transaction.
    template <class Bind>
    void Write(std::string_view what, Statement& statement, Bind bind) {
        if (!InTransaction() && !Run(begin)) {
            LogError("The key-value store could not {}: {}", what, Error());
            return;
        }
        sqlite3_stmt* s = statement.Use();
        bind(s);
        int result = sqlite3_step(s);
        statement.Done();
        if (result == SQLITE_DONE) {
            changed = true;
            return;
        }
        LogError("The key-value store could not {}: {}", what, sqlite3_errstr(result));
        // Some failures (a full disk) undo the whole transaction, and with it
        // the frame's earlier writes.
        if (!InTransaction() && changed) {
            LogError("The key-value store lost this frame's earlier writes");
            changed = false;
        }
    }

    /// Steps a read of one key; calls `read` with the row when there is one.
    template <class Read>
    void Get(std::string_view key, Read read) {
        sqlite3_stmt* s = get.Use();
        BindKey(s, key);
        int result = sqlite3_step(s);
        if (result == SQLITE_ROW)
            read(s);
        else if (result != SQLITE_DONE)
            LogError("The key-value store could not read \"{}\": {}", key, Error());
        get.Done();
    }
};

KeyValueStore::KeyValueStore(std::string path, std::unique_ptr<Impl> impl)
    : path_(std::move(path)), impl_(std::move(impl)) {}

KeyValueStore::~KeyValueStore() { Flush(); }

std::unique_ptr<KeyValueStore> KeyValueStore::Open(const std::string& path) {
    std::filesystem::path folder = std::filesystem::path(path).parent_path();
    std::error_code error;
    if (!folder.empty()) std::filesystem::create_directories(folder, error);
    if (error) {
        LogError("Cannot create the data folder {}: {}", folder.string(), error.message());
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    auto fail = [&](const char* what) -> std::unique_ptr<KeyValueStore> {
        LogError("Cannot open the key-value store {} ({}): {}", path, what,
                 impl->db ? sqlite3_errmsg(impl->db) : "out of memory");
        return nullptr;
    };
    if (sqlite3_open_v2(path.c_str(), &impl->db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
        return fail("open");
    sqlite3_extended_result_codes(impl->db, 1);
    if (sqlite3_exec(impl->db,
                     "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;"
                     "CREATE TABLE IF NOT EXISTS entries (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;",
                     nullptr, nullptr, nullptr) != SQLITE_OK)
        return fail("set-up");
    bool prepared = impl->get.Prepare(impl->db, "SELECT value FROM entries WHERE key = ?1") &&
                    impl->set.Prepare(impl->db,
                                      "INSERT INTO entries (key, value) VALUES (?1, ?2) "
                                      "ON CONFLICT (key) DO UPDATE SET value = excluded.value") &&
                    impl->remove.Prepare(impl->db, "DELETE FROM entries WHERE key = ?1") &&
                    impl->removeAll.Prepare(impl->db, "DELETE FROM entries") &&
                    impl->begin.Prepare(impl->db, "BEGIN IMMEDIATE") && impl->commit.Prepare(impl->db, "COMMIT") &&
                    impl->rollback.Prepare(impl->db, "ROLLBACK");
    if (!prepared) return fail("statements");
    return std::unique_ptr<KeyValueStore>(new KeyValueStore(path, std::move(impl)));
}

bool KeyValueStore::HasKey(std::string_view key) const {
    bool found = false;
    impl_->Get(key, [&](sqlite3_stmt*) { found = true; });
    return found;
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view fallback) const {
    std::string value(fallback);
    impl_->Get(key, [&](sqlite3_stmt* s) {
        if (sqlite3_column_type(s, 0) != SQLITE_TEXT) return;
        auto text = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        value.assign(text, static_cast<std::size_t>(sqlite3_column_bytes(s, 0)));
    });
    return value;
}

int KeyValueStore::GetInt(std::string_view key, int fallback) const {
    int value = fallback;
    impl_->Get(key, [&](sqlite3_stmt* s) {
        if (sqlite3_column_type(s, 0) != SQLITE_INTEGER) return;
        value = static_cast<int>(std::clamp<sqlite3_int64>(sqlite3_column_int64(s, 0), std::numeric_limits<int>::min(),
                                                           std::numeric_limits<int>::max()));
    });
    return value;
}

float KeyValueStore::GetFloat(std::string_view key, float fallback) const {
    float value = fallback;
    impl_->Get(key, [&](sqlite3_stmt* s) {
        if (sqlite3_column_type(s, 0) == SQLITE_FLOAT) value = static_cast<float>(sqlite3_column_double(s, 0));
    });
    return value;
}

void KeyValueStore::SetString(std::string_view key, std::string_view value) {
    impl_->Write(fmt::format("write \"{}\"", key), impl_->set, [&](sqlite3_stmt* s) {
        BindKey(s, key);
        sqlite3_bind_text(s, 2, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    });
}

void KeyValueStore::SetInt(std::string_view key, int value) {
    impl_->Write(fmt::format("write \"{}\"", key), impl_->set, [&](sqlite3_stmt* s) {
        BindKey(s, key);
        sqlite3_bind_int64(s, 2, value);
    });
}

void KeyValueStore::SetFloat(std::string_view key, float value) {
    impl_->Write(fmt::format("write \"{}\"", key), impl_->set, [&](sqlite3_stmt* s) {
        BindKey(s, key);
        sqlite3_bind_double(s, 2, static_cast<double>(value));
    });
}

void KeyValueStore::DeleteKey(std::string_view key) {
    impl_->Write(fmt::format("delete \"{}\"", key), impl_->remove, [&](sqlite3_stmt* s) { BindKey(s, key); });
}

void KeyValueStore::DeleteAll() {
    impl_->Write("delete every key", impl_->removeAll, [](sqlite3_stmt*) {});
}

bool KeyValueStore::Flush() {
    if (!impl_->InTransaction()) {
        impl_->changed = false;
        return true;
    }
    impl_->changed = false;
    if (impl_->Run(impl_->commit)) return true;
    LogError("The key-value store {} could not save this frame's writes: {}", path_, impl_->Error());
    if (impl_->InTransaction()) impl_->Run(impl_->rollback);
    return false;
}

void KeyValueStore::EndOfFrame() {
    if (Pending()) Flush();
}

bool KeyValueStore::Pending() const { return impl_->changed && impl_->InTransaction(); }

}  // namespace eng
