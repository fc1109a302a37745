#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

#include "engine/assets/content.h"
#include "engine/net/http_client.h"
#include "engine/scene/runtime.h"
#include "engine/storage/device_store.h"
#include "engine/ui/popup.h"
#include "game/backend/so_vantorel_player.h"
#include "game/common/online_date_time.h"
#include "game/data/user/so_wallet.h"
#include "server/server.h"

namespace Brackenspire::Vantorel {
namespace {

namespace fs = std::filesystem;

/// The game's own player, account front and content, signed in against the
/// real back-end on loopback, with a device store in a fresh folder.
class CloudSave : public ::testing::Test {
protected:
    void SetUp() override {
        auto content = fs::path(__FILE__).parent_path() / "../../../content";
        Content::SetRoots(content, content / "../build/baked");
        folder = fs::temp_directory_path() / ("cloud-save-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        const std::string token = vantorel::Server::MakeToken();
        const std::string base = server.Start(folder / "server", 0, token);
        SOVantorelConnector::Configure({base, token}, {base, token});
        eng::DeviceStore::Install(eng::KeyValueStore::Open((folder / "device.sqlite").string()));
        Runtime::ResetActive();
        player = &Assets::Load<SOVantorelPlayer>("data/backend/player");
        player->Reset();
    }
    void TearDown() override {
        Runtime::Shutdown();
        eng::DeviceStore::Uninstall();
        server.Stop();
        Assets::UnloadAll();
        Drovenix::OnlineDateTime::Forget();
        fs::remove_all(folder);
    }

    /// Steps the engine, in real time, until the task is done (replies take real time).
    static void StepUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 20000 && !done(); ++i) {
            Runtime::Step();
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
    }
    template <class T>
    T Await(eng::Task<T> task) {
        StepUntil([&] { return task.Done(); });
        EXPECT_TRUE(task.Done());
        return task.Result();
    }
    void Settle(eng::Task<void> task) {
        StepUntil([&] { return task.Done(); });
        task.Result();
    }

    bool SignIn(const std::string& id) {
        return Await(
            player->SignIn(std::make_shared<const Auth::Identity>(Auth::AuthProviders::Anonymous, id), {}, {}));
    }
    /// Signs in again as after a restart.
    bool Restart(const std::string& id) {
        player->Reset();
        return SignIn(id);
    }
    int Gold() const { return player->Data().Wallet().Get(Data::CurrencyType::Gold); }
    void AddGold(int amount) { player->Data().Wallet().Add(Data::CurrencyType::Gold, amount); }
    eng::KeyValueStore& Store() { return eng::DeviceStore::Get(); }

    fs::path folder;
    vantorel::Server server;
    SOVantorelPlayer* player = nullptr;
};

TEST_F(CloudSave, ANewAccountIsCreatedOnceAndItsSaveComesBackAfterARestart) {
    ASSERT_TRUE(SignIn("device-a"));
    EXPECT_TRUE(player->IsNew());
    const int id = player->Id();
    AddGold(250);
    Settle(player->SaveAsync());
    EXPECT_TRUE(player->Synced());

    // Without the local copy the back-end's copy alone brings the gold back.
    Store().DeleteKey(player->LocalKey());
    ASSERT_TRUE(Restart("device-a"));
    EXPECT_FALSE(player->IsNew());
    EXPECT_EQ(player->Id(), id);
    EXPECT_EQ(Gold(), 250);
}

TEST_F(CloudSave, ALocalCopyNewerByLessThanASecondWinsAndAnEqualOneLoses) {
    ASSERT_TRUE(SignIn("device-b"));
    AddGold(100);
    Settle(player->SaveAsync());

    // Saved while offline a moment later: kept on the device only.
    eng::HttpClient::SetOffline(true);
    AddGold(5);
    player->Save();
    eng::HttpClient::SetOffline(false);
    EXPECT_FALSE(player->Synced());
    ASSERT_TRUE(Restart("device-b"));
    EXPECT_EQ(Gold(), 105);

    // A local copy of the very same instant with other contents: the tie goes to the back-end.
    Settle(player->SaveAsync());
    std::string same = Store().GetString(player->LocalKey());
    const std::size_t gold = same.find("105", same.find("\"Gold\""));
    ASSERT_NE(gold, std::string::npos);
    same.replace(gold, 3, "999");
    Store().SetString(player->LocalKey(), same);
    ASSERT_TRUE(Restart("device-b"));
    EXPECT_EQ(Gold(), 105);
}

TEST_F(CloudSave, AnUnreadableLocalCopyIsSetAsideAndTheCloudCopyIsUsed) {
    ASSERT_TRUE(SignIn("device-c"));
    AddGold(40);
    Settle(player->SaveAsync());
    const std::string key = player->LocalKey();
    Store().SetString(key, "{\"LastSession\": \"9999-01-01T00:00:00Z\", \"Wallet\": [");

    const std::string unreadable = Store().GetString(key);
    ASSERT_TRUE(Restart("device-c"));
    EXPECT_EQ(Gold(), 40);
    EXPECT_FALSE(Store().HasKey(key));
    // The unreadable text is still on the device, under a key of its own.
    Settle(player->SaveAsync());
    EXPECT_NE(Store().GetString(key), unreadable);
}

TEST_F(CloudSave, WhenNoCopyReadsSignInFailsAndNothingIsSaved) {
    ASSERT_TRUE(SignIn("device-d"));
    Settle(player->SaveAsync());
    const std::string key = player->LocalKey();
    const std::string broken = "{\"Wallet\": 3}";
    Store().SetString(key, broken);
    // The cloud copy is replaced by one the profile cannot read either.
    Settle([](int id) -> eng::Task<void> {
        auto& players = Assets::Load<SOVantorelPlayers>("data/backend/players");
        co_await players.SaveData(id, "{\"Wallet\": 3}");
    }(player->Id()));

    EXPECT_FALSE(Restart("device-d"));
    EXPECT_EQ(player->Id(), 0);
    EXPECT_EQ(eng::Popups::Open().size(), 1u);
    Settle(player->SaveAsync());
    player->Save();
    EXPECT_FALSE(Store().HasKey(key)) << "the unreadable copy was set aside, and no default profile replaced it";
}

TEST_F(CloudSave, OverlappingSavesSendOneAtATimeAndTheLatestWins) {
    ASSERT_TRUE(SignIn("device-e"));
    for (int i = 0; i < 5; ++i) {
        AddGold(1);
        player->Save();
    }
    EXPECT_TRUE(player->Sending());
    Settle(player->SaveAsync());
    EXPECT_TRUE(player->Synced());
    Store().DeleteKey(player->LocalKey());
    ASSERT_TRUE(Restart("device-e"));
    EXPECT_EQ(Gold(), 5);
}

TEST_F(CloudSave, SyncRemoteSendsNothingOlderThanTheCloudCopy) {
    ASSERT_TRUE(SignIn("device-f"));
    AddGold(7);
    Settle(player->SaveAsync());
    const std::string older = Store().GetString(player->LocalKey());
    AddGold(3);
    Settle(player->SaveAsync());

    // A stale local copy after a restart that chose the cloud copy.
    Store().SetString(player->LocalKey(), older);
    ASSERT_TRUE(Restart("device-f"));
    EXPECT_EQ(Gold(), 10);
    Settle(player->SyncRemote());
    Store().DeleteKey(player->LocalKey());
    ASSERT_TRUE(Restart("device-f"));
    EXPECT_EQ(Gold(), 10);
}

}  // namespace
}  // namespace Brackenspire::Vantorel
