/*
 * Exercises the key-value store against real files in a temporary folder: values, types,
 * durability, refused writes and damaged files. The fixture gives each test a path of its own and
 * collects logged errors, so a test can check both the stored data and how often a failure was
 * reported. FullDisk makes writes fail on demand by lowering a limit of the whole process. Tests
 * that check what reached the disk close the first store, or end its process, before opening the
 * path again.
 */
#include "engine/storage/key_value_store.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/log.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

// Files may not grow past one byte while it is held: the disk is "full".
class FullDisk {
public:
    // Going past RLIMIT_FSIZE raises SIGXFSZ, which ends the process by default; with the signal
    // ignored the write fails with an error instead. Only the soft limit is lowered, so the
    // process may raise it again without privileges.
    FullDisk() {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit tiny = saved_;
        tiny.rlim_cur = 1;
        held_ = ::setrlimit(RLIMIT_FSIZE, &tiny) == 0;
    }
    // Lifts the limit also when a failed ASSERT leaves the test early; otherwise the tests after
    // it would run with the tiny limit.
    ~FullDisk() { Free(); }
    bool Held() const { return held_; }
    void Free() {
        // Free runs once by hand and again from the destructor; the flag makes the second run do
        // nothing.
        if (freed_) return;
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previousHandler_);
        freed_ = true;
    }

private:
    rlimit saved_{};
    void (*previousHandler_)(int) = nullptr;
    bool held_ = false;
    bool freed_ = false;
};

class KeyValueStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // No process id in the name: a death test's child must find the same folder.
        folder = fs::temp_directory_path() /
                 (std::string("kv-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an earlier run may have left. The folder is not made again here, so a test
        // that opens path straight away also relies on Open to create it.
        fs::remove_all(folder);
        path = (folder / "device.sqlite").string();
        // The listener captures the fixture and is registered under its address, which is how
        // TearDown finds and removes it before the fixture goes away.
        Log::OnMessage.Add(this, [this](LogLevel level, std::string_view message) {
            if (level == LogLevel::Error) errors.emplace_back(message);
        });
    }
    void TearDown() override {
        Log::OnMessage.RemoveAll(this);
        fs::remove_all(folder);
    }

    fs::path folder;
    std::string path;
    std::vector<std::string> errors;
};

// The inner scope closes the first store, so the second reads what is in the file. "Gone" is set
// and deleted within the same frame and must leave no trace.
TEST_F(KeyValueStoreTest, ValuesSurviveReopening) {
    {
        auto store = KeyValueStore::Open(path);
        ASSERT_TRUE(store);
        store->SetString("SavedData_17", "{\"Version\":3}");
        store->SetInt("LogoTarn", 4);
        store->SetFloat("Volume", 0.3f);
        store->SetInt("Gone", 1);
        store->DeleteKey("Gone");
        store->EndOfFrame(0);
        EXPECT_FALSE(store->Pending());
    }
    auto store = KeyValueStore::Open(path);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetString("SavedData_17"), "{\"Version\":3}");
    EXPECT_EQ(store->GetInt("LogoTarn"), 4);
    EXPECT_EQ(store->GetFloat("Volume"), 0.3f);
    EXPECT_FALSE(store->HasKey("Gone"));
    EXPECT_TRUE(errors.empty());
}

// Types are strict: an int is not read as a float, nor a float as an int, and a mismatch gives the
// caller's default just as a missing key does. Setting a key again replaces its type along with
// its value.
TEST_F(KeyValueStoreTest, MissingKeysAndOtherTypesGiveTheDefault) {
    auto store = KeyValueStore::Open(path);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetInt("none", -1), -1);
    EXPECT_EQ(store->GetString("none", "x"), "x");
    store->SetString("name", "Ash");
    store->SetInt("level", 3);
    store->SetFloat("speed", 2.0f);
    EXPECT_EQ(store->GetInt("name", 7), 7);
    EXPECT_EQ(store->GetFloat("level", 1.5f), 1.5f);
    EXPECT_EQ(store->GetInt("speed", 9), 9);
    EXPECT_EQ(store->GetString("level", "?"), "?");

    store->SetInt("name", 12);
    EXPECT_EQ(store->GetInt("name"), 12);
    EXPECT_EQ(store->GetString("name", "-"), "-");
    store->SetString("empty", "");
    EXPECT_TRUE(store->HasKey("empty"));
    // The length is given because a view built from the bare literal would stop at the zero byte
    // and hold one character instead of three.
    store->SetString("nul", std::string_view("a\0b", 3));
    EXPECT_EQ(store->GetString("nul").size(), 3u);

    store->DeleteAll();
    EXPECT_FALSE(store->HasKey("level"));
    EXPECT_FALSE(store->HasKey("empty"));
}

// A frame's writes are durable once its end has passed, and not before: a
// crash in the middle of a frame leaves the previous frame's state.
TEST_F(KeyValueStoreTest, WritesAreDurableAtTheEndOfTheFrame) {
    ::testing::FLAGS_gtest_death_test_style = "threadsafe";
    // The threadsafe style starts the test program anew for the child, which runs SetUp and clears
    // the folder itself; the parent therefore opens the store only after the child has ended.
    // _exit skips destructors, so the store gets no chance to write on closing: 25 was committed
    // by EndOfFrame, while 30 and "Pending" are lost.
    EXPECT_EXIT(
        {
            auto store = KeyValueStore::Open(path);
            store->SetInt("Energy", 25);
            store->EndOfFrame(0);
            store->SetInt("Energy", 30);
            store->SetString("Pending", "yes");
            ::_exit(0);
        },
        ::testing::ExitedWithCode(0), "");
    auto store = KeyValueStore::Open(path);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetInt("Energy"), 25);
    EXPECT_FALSE(store->HasKey("Pending"));
}

// A full disk refuses the flush: the writes stay, reads see them, the
// failure is told once, and they land as soon as there is room again.
TEST_F(KeyValueStoreTest, ARefusedFlushKeepsTheWritesAndTriesThemAgain) {
    auto store = KeyValueStore::Open(path);
    ASSERT_TRUE(store);
    store->SetInt("Gems", 5);
    ASSERT_TRUE(store->Flush());
    int failures = 0, recoveries = 0;
    store->OnWriteFailed.Add(this, [&](const std::string&) { ++failures; });
    store->OnWriteRecovered.Add(this, [&] { ++recoveries; });

    FullDisk full;
    ASSERT_TRUE(full.Held());

    store->SetInt("Gems", 9);
    store->SetString("Name", "Ash");
    store->EndOfFrame(0);
    // Results are kept in locals and checked after Free, since the limit holds for the whole
    // process, including a file that the test output is redirected to.
    const bool secondTry = store->Flush();
    const int gems = store->GetInt("Gems");
    const bool hasName = store->HasKey("Name");
    const bool pending = store->Pending(), failing = store->Failing();

    full.Free();

    EXPECT_FALSE(secondTry);
    EXPECT_EQ(gems, 9);
    EXPECT_TRUE(hasName);
    EXPECT_TRUE(pending);
    EXPECT_TRUE(failing);
    // Two attempts failed, EndOfFrame and then Flush, yet listeners and log heard of it once.
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(errors.size(), 1u);

    // Room again: the kept writes go through with the next flush.
    EXPECT_TRUE(store->Flush());
    EXPECT_FALSE(store->Failing());
    EXPECT_EQ(recoveries, 1);
    // Closes the store first, so the values below come from the file and not from writes held in
    // memory.
    store.reset();
    auto reopened = KeyValueStore::Open(path);
    EXPECT_EQ(reopened->GetInt("Gems"), 9);
    EXPECT_EQ(reopened->GetString("Name"), "Ash");
    EXPECT_EQ(errors.size(), 1u);
}

// Refused writes are tried again by the frame loop on the clock it passes in, not
// the wall's: a loop driven faster than real time retries at the same steps.
TEST_F(KeyValueStoreTest, TheFrameLoopRetriesRefusedWritesOnItsOwnClock) {
    auto store = KeyValueStore::Open(path);
    ASSERT_TRUE(store);
    int recoveries = 0;
    store->OnWriteRecovered.Add(this, [&] { ++recoveries; });

    FullDisk full;
    ASSERT_TRUE(full.Held());
    store->SetInt("Gems", 9);
    store->EndOfFrame(10.0);
    const bool failedAtFirst = store->Failing();
    // There is room again before the next frame, so from here only the retry time holds the write
    // back. Half of RetrySeconds is too early; exactly RetrySeconds after the failure at 10.0 is
    // enough.
    full.Free();

    ASSERT_TRUE(failedAtFirst);
    store->EndOfFrame(10.0 + KeyValueStore::RetrySeconds / 2);
    EXPECT_TRUE(store->Failing()) << "tried again before its time";
    store->EndOfFrame(10.0 + KeyValueStore::RetrySeconds);
    EXPECT_FALSE(store->Failing());
    EXPECT_EQ(recoveries, 1);
}

TEST_F(KeyValueStoreTest, AnUnwritableFolderGivesOneClearError) {
    fs::create_directories(folder);
    // A regular file where a folder is needed blocks the path whatever the user's rights, so this
    // also holds when the tests run as root, whom permission bits would not stop.
    std::ofstream(folder / "blocker") << "not a folder";
    auto store = KeyValueStore::Open((folder / "blocker" / "device.sqlite").string());
    EXPECT_FALSE(store);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("blocker"), std::string::npos) << errors[0];
}

// A damaged file is never opened as if it were empty, nor deleted: it is set
// aside beside the new store, byte for byte, and the game goes on.
TEST_F(KeyValueStoreTest, ADamagedFileIsSetAsideAndAFreshStoreTakesItsPlace) {
    // Each entry leaves a broken file at the given path. The truncated one starts as a real store
    // with 400 values of 200 characters, closed before the cut, so its beginning is genuine and
    // only the rest is missing.
    const std::vector<std::pair<std::string, std::function<void(const std::string&)>>> damages{
        {"garbage", [](const std::string& file) { std::ofstream(file) << "this is not a database, just some text"; }},
        {"zeroed", [](const std::string& file) { std::ofstream(file, std::ios::binary) << std::string(8192, '\0'); }},
        {"truncated",
         [](const std::string& file) {
             {
                 auto store = KeyValueStore::Open(file);
                 for (int i = 0; i < 400; ++i) store->SetString("key" + std::to_string(i), std::string(200, 'x'));
                 store->Flush();
             }
             fs::resize_file(file, fs::file_size(file) / 2 + 100);
         }},
    };
    for (const auto& [name, damage] : damages) {
        SCOPED_TRACE(name);
        // Removes the file set aside in the previous round along with its store.
        fs::remove_all(folder);
        fs::create_directories(folder);
        damage(path);
        std::ifstream before(path, std::ios::binary);
        // Read before Open, which moves the damaged file elsewhere and puts a new one at this
        // path.
        const std::string bytes{std::istreambuf_iterator<char>(before), {}};

        auto store = KeyValueStore::Open(path);
        ASSERT_TRUE(store);
        ASSERT_FALSE(store->SetAsidePath().empty());
        std::ifstream kept(store->SetAsidePath(), std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), bytes);
        // Matters for the truncated case, whose surviving half could still hold old keys.
        EXPECT_FALSE(store->HasKey("key1"));
        store->SetInt("Gems", 3);
        EXPECT_TRUE(store->Flush());
        // The streamed part is evaluated only when the check fails, so front() is not called on an
        // empty list.
        EXPECT_TRUE(errors.empty()) << errors.front();
    }
}

TEST_F(KeyValueStoreTest, AnIntactFileIsNotSetAside) {
    // The temporary store is destroyed at the end of this statement without Flush or EndOfFrame,
    // so reading 3 below also shows that closing a store writes what is pending.
    KeyValueStore::Open(path)->SetInt("Gems", 3);
    auto store = KeyValueStore::Open(path);
    EXPECT_TRUE(store->SetAsidePath().empty());
    EXPECT_EQ(store->GetInt("Gems"), 3);
}

}  // namespace
}  // namespace eng
