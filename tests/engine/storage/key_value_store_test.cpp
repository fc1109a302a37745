#include "engine/storage/key_value_store.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/log.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

class KeyValueStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // No process id in the name: a death test's child must find the same folder.
        folder = fs::temp_directory_path() /
                 (std::string("kv-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        path = (folder / "device.sqlite").string();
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

TEST_F(KeyValueStoreTest, ValuesSurviveReopening) {
    {
        auto store = KeyValueStore::Open(path);
        ASSERT_TRUE(store);
        store->SetString("SavedData_17", "{\"Version\":3}");
        store->SetInt("LogoTarn", 4);
        store->SetFloat("Volume", 0.3f);
        store->SetInt("Gone", 1);
        store->DeleteKey("Gone");
        store->EndOfFrame();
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
    EXPECT_EXIT(
        {
            auto store = KeyValueStore::Open(path);
            store->SetInt("Energy", 25);
            store->EndOfFrame();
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

TEST_F(KeyValueStoreTest, ARefusedWriteIsLoggedAndKeepsTheOldValue) {
    auto store = KeyValueStore::Open(path);
    ASSERT_TRUE(store);
    store->SetInt("Gems", 5);
    ASSERT_TRUE(store->Flush());

    // Files may not grow past one byte from here on: the disk is "full".
    rlimit saved{};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit tiny = saved;
    tiny.rlim_cur = 1;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &tiny), 0);

    store->SetInt("Gems", 9);
    store->SetString("Name", "Ash");
    store->EndOfFrame();
    int gems = store->GetInt("Gems");
    bool hasName = store->HasKey("Name");

    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_EQ(gems, 5);
    EXPECT_FALSE(hasName);
    EXPECT_FALSE(errors.empty());
    EXPECT_FALSE(store->Pending());

    // Once the disk has room again, writes go through.
    errors.clear();
    store->SetInt("Gems", 11);
    EXPECT_TRUE(store->Flush());
    store.reset();
    EXPECT_EQ(KeyValueStore::Open(path)->GetInt("Gems"), 11);
    EXPECT_TRUE(errors.empty());
}

TEST_F(KeyValueStoreTest, AnUnwritableFolderGivesOneClearError) {
    fs::create_directories(folder);
    std::ofstream(folder / "blocker") << "not a folder";
    auto store = KeyValueStore::Open((folder / "blocker" / "device.sqlite").string());
    EXPECT_FALSE(store);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("blocker"), std::string::npos) << errors[0];
}

TEST_F(KeyValueStoreTest, AFileThatIsNoStoreIsRefused) {
    fs::create_directories(folder);
    std::ofstream(path) << "this is not a database, just some text that is long enough to have a header";
    EXPECT_FALSE(KeyValueStore::Open(path));
    EXPECT_EQ(errors.size(), 1u);
}

}  // namespace
}  // namespace eng
