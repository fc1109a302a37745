#include "engine/net/web.h"
#include "game/backend/back_end_fixture.h"
#include "game/backend/so_vantorel_player.h"
#include "game/data/user/so_wallet.h"
#include "support/listener.h"

namespace Brackenspire::Vantorel {
namespace {

/// The game's own player, account front and content, signed in against the
/// real back-end on loopback, with a device store in a fresh folder.
class CloudSave : public test::BackEnd {
protected:
    void SetUp() override {
        BackEnd::SetUp();
        StartServer();
        player = &Assets::Load<SOVantorelPlayer>("data/backend/player");
        player->Reset();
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

    SOVantorelPlayer* player = nullptr;
};

TEST_F(CloudSave, ANewAccountIsCreatedOnceAndItsSaveComesBackAfterARestart) {
    ASSERT_TRUE(SignIn("device-a"));
    EXPECT_TRUE(player->IsNew());
    const int id = player->Id();
    AddGold(250);
    Await(player->SaveAsync());
    EXPECT_TRUE(player->Synced());

    // Without the local copy the back-end's copy alone brings the gold back.
    Store().DeleteKey(player->LocalKey());
    ASSERT_TRUE(Restart("device-a"));
    EXPECT_FALSE(player->IsNew());
    EXPECT_EQ(player->Id(), id);
    EXPECT_EQ(Gold(), 250);
}

// A back-end whose store was replaced makes the account anew, under another
// id if others came first: the device's copy, kept under the old id, wins
// over the blank profile and goes up as the new account's save.
TEST_F(CloudSave, ABackEndThatLostTheAccountGetsTheDevicesCopyUnderItsNewId) {
    ASSERT_TRUE(SignIn("device-lost"));
    const int before = player->Id();
    AddGold(420);
    Await(player->SaveAsync());

    server.Stop();
    test::fs::remove_all(folder / "server");
    StartServer();
    const auto& web = Assets::Load<SOVantorelConnector>("data/backend/connector").Env();
    Await(web.Post().SendText("players", R"({"publicId":"someone-else","alias":"x"})"));

    ASSERT_TRUE(Restart("device-lost"));
    EXPECT_NE(player->Id(), before);
    EXPECT_FALSE(player->IsNew()) << "a returning player goes to the menu";
    EXPECT_EQ(Gold(), 420);
    EXPECT_TRUE(player->TakeNotice().has_value());
    StepUntil([&] { return player->Synced(); });
    const std::string saved = Await(web.Get().SendText("players/" + std::to_string(player->Id())));
    EXPECT_NE(saved.find("\"Gold\":420"), std::string::npos) << saved.substr(0, 300);

    // An account with no save anywhere on the device still starts afresh.
    ASSERT_TRUE(Restart("device-new"));
    EXPECT_TRUE(player->IsNew());
    EXPECT_EQ(Gold(), 0);
    EXPECT_FALSE(player->TakeNotice().has_value());
}

TEST_F(CloudSave, ALocalCopyNewerByLessThanASecondWinsAndAnEqualOneLoses) {
    ASSERT_TRUE(SignIn("device-b"));
    AddGold(100);
    Await(player->SaveAsync());

    // Saved while offline a moment later: kept on the device only.
    eng::HttpClient::SetOffline(true);
    AddGold(5);
    player->Save();
    eng::HttpClient::SetOffline(false);
    EXPECT_FALSE(player->Synced());
    ASSERT_TRUE(Restart("device-b"));
    EXPECT_EQ(Gold(), 105);

    // A local copy of the very same instant with other contents: the tie goes to the back-end.
    Await(player->SaveAsync());
    std::string same = Store().GetString(player->LocalKey());
    const std::size_t gold = same.find("105", same.find("\"Gold\""));
    ASSERT_NE(gold, std::string::npos);
    same.replace(gold, 3, "999");
    Store().SetString(player->LocalKey(), same);
    ASSERT_TRUE(Restart("device-b"));
    EXPECT_EQ(Gold(), 105);
}

TEST_F(CloudSave, ANegativeBalanceInTheDevicesCopyLoadsAsNone) {
    ASSERT_TRUE(SignIn("device-g"));
    Await(player->SaveAsync());
    // A device copy, newer than the cloud's, whose gems went below zero.
    eng::HttpClient::SetOffline(true);
    player->Data().Wallet().RawSet(Data::CurrencyType::Gems, -500);
    player->Data().Wallet().RawSet(Data::CurrencyType::Gold, 77);
    player->Save();
    eng::HttpClient::SetOffline(false);
    ASSERT_TRUE(Restart("device-g"));
    EXPECT_EQ(player->Data().Wallet().Get(Data::CurrencyType::Gems), 0);
    EXPECT_EQ(Gold(), 77);
}

TEST_F(CloudSave, AnUnreadableLocalCopyIsSetAsideAndTheCloudCopyIsUsed) {
    ASSERT_TRUE(SignIn("device-c"));
    AddGold(40);
    Await(player->SaveAsync());
    const std::string key = player->LocalKey();
    Store().SetString(key, "{\"LastSession\": \"9999-01-01T00:00:00Z\", \"Wallet\": [");

    const std::string unreadable = Store().GetString(key);
    ASSERT_TRUE(Restart("device-c"));
    EXPECT_EQ(Gold(), 40);
    EXPECT_FALSE(Store().HasKey(key));
    // The unreadable text is still on the device, under a key of its own.
    Await(player->SaveAsync());
    EXPECT_NE(Store().GetString(key), unreadable);
}

TEST_F(CloudSave, WhenNoCopyReadsSignInFailsAndNothingIsSaved) {
    ASSERT_TRUE(SignIn("device-d"));
    Await(player->SaveAsync());
    const std::string key = player->LocalKey();
    const std::string broken = "{\"Wallet\": 3}";
    Store().SetString(key, broken);
    // The cloud copy is replaced by one the profile cannot read either.
    Await([](int id) -> eng::Task<void> {
        auto& players = Assets::Load<SOVantorelPlayers>("data/backend/players");
        co_await players.SaveData(id, "{\"Wallet\": 3}");
    }(player->Id()));

    EXPECT_FALSE(Restart("device-d"));
    EXPECT_EQ(player->Id(), 0);
    EXPECT_EQ(eng::Popups::Open().size(), 1u);
    Await(player->SaveAsync());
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
    Await(player->SaveAsync());
    EXPECT_TRUE(player->Synced());
    Store().DeleteKey(player->LocalKey());
    ASSERT_TRUE(Restart("device-e"));
    EXPECT_EQ(Gold(), 5);
}

TEST_F(CloudSave, SyncRemoteSendsNothingOlderThanTheCloudCopy) {
    ASSERT_TRUE(SignIn("device-f"));
    AddGold(7);
    Await(player->SaveAsync());
    const std::string older = Store().GetString(player->LocalKey());
    AddGold(3);
    Await(player->SaveAsync());

    // A stale local copy after a restart that chose the cloud copy.
    Store().SetString(player->LocalKey(), older);
    ASSERT_TRUE(Restart("device-f"));
    EXPECT_EQ(Gold(), 10);
    Await(player->SyncRemote());
    Store().DeleteKey(player->LocalKey());
    ASSERT_TRUE(Restart("device-f"));
    EXPECT_EQ(Gold(), 10);
}

TEST_F(CloudSave, ASaveInFlightWhenTheAssetsGoStillLandsAndTouchesNothingThatWent) {
    ASSERT_TRUE(SignIn("device-g"));
    const int id = player->Id();
    AddGold(30);
    player->Save();
    AddGold(4);
    player->Save();  // waits behind the one on the wire
    ASSERT_TRUE(player->Sending());

    // The player, its manager and the account front are freed while the
    // first document is on its way; its reply must reach none of them.
    {
        ::test::Listener listener;
        std::vector<std::string> heard;
        eng::Log::OnMessage.Add(&listener,
                                [&](eng::LogLevel, std::string_view message) { heard.emplace_back(message); });
        Assets::UnloadAll();
        StepUntil([] { return eng::Web::Client().InFlight() == 0; });
        Runtime::Advance(10);
        EXPECT_EQ(eng::Web::Client().InFlight(), 0u) << "nothing more went out for a player that is gone";
        EXPECT_EQ(heard, std::vector<std::string>{}) << "no word from a player that is gone";
    }

    player = &Assets::Load<SOVantorelPlayer>("data/backend/player");
    player->Reset();
    Store().DeleteKey(SOVantorelPlayer::LocalKeyOf(id));
    ASSERT_TRUE(SignIn("device-g"));
    EXPECT_EQ(Gold(), 30) << "the document on the wire landed";
}

}  // namespace
}  // namespace Brackenspire::Vantorel
