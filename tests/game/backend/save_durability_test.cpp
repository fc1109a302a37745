#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>

#include "game/backend/back_end_fixture.h"
#include "game/backend/so_vantorel_player.h"
#include "game/data/user/so_wallet.h"

namespace Brackenspire::Vantorel {
namespace {

/// The signed-in player's saves survive a dead network and a killed game.
class SaveDurability : public test::BackEnd {
protected:
    void UsePlayer() {
        player = &Assets::Load<SOVantorelPlayer>("data/backend/player");
        player->Reset();
    }
    bool SignIn() {
        player->Reset();
        return Await(
            player->SignIn(std::make_shared<const Auth::Identity>(Auth::AuthProviders::Anonymous, "durable"), {}, {}));
    }
    int Gold() const { return player->Data().Wallet().Get(Data::CurrencyType::Gold); }
    void AddGold(int amount) { player->Data().Wallet().Add(Data::CurrencyType::Gold, amount); }
    void Settle(eng::Task<void> task) {
        StepUntil([&] { return task.Done(); });
        task.Result();
    }

    /// A connection of this process's own to the device store: none may cross a fork.
    void ReopenStore() {
        eng::DeviceStore::Uninstall();
        eng::DeviceStore::Install(eng::KeyValueStore::Open((folder / "device.sqlite").string()));
    }

    /// A loopback port that nothing listens on just now.
    static int FreePort() {
        const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        ::bind(probe, reinterpret_cast<sockaddr*>(&address), size);
        ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &size);
        ::close(probe);
        return ntohs(address.sin_port);
    }

    SOVantorelPlayer* player = nullptr;
};

TEST_F(SaveDurability, ProgressMadeOfflineReachesTheBackEndWithTheNextSave) {
    StartServer();
    UsePlayer();
    ASSERT_TRUE(SignIn());
    AddGold(10);
    Settle(player->SaveAsync());

    eng::HttpClient::SetOffline(true);
    AddGold(5);
    player->Save();
    for (int i = 0; i < 10; ++i) Runtime::Step();
    EXPECT_FALSE(player->Synced());
    eng::HttpClient::SetOffline(false);

    ASSERT_TRUE(SignIn());
    EXPECT_EQ(Gold(), 15);
    Settle(player->SaveAsync());
    EXPECT_TRUE(player->Synced());

    // A device without the local copy gets the offline gold from the back-end.
    eng::DeviceStore::Get().DeleteKey(player->LocalKey());
    ASSERT_TRUE(SignIn());
    EXPECT_EQ(Gold(), 15);
}

TEST_F(SaveDurability, AfterAKillWhileSavingTheNextStartHasTheLastCompletedSaveOrANewerOne) {
    // The game runs in a child that saves as fast as it can, and reports
    // each save once the device store has it; it is killed mid-stream.
    port = FreePort();
    int reports[2];
    ASSERT_EQ(::pipe(reports), 0);
    const pid_t game = ::fork();
    ASSERT_GE(game, 0);
    if (game == 0) {
        ::close(reports[0]);
        ReopenStore();
        const std::string base = "http://127.0.0.1:" + std::to_string(port);
        SOVantorelConnector::Configure({base, token}, {base, token});
        UsePlayer();
        bool signedIn = false;
        for (int attempt = 0; attempt < 200 && !signedIn; ++attempt) {
            signedIn = SignIn();
            if (!signedIn) std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        if (!signedIn) ::_exit(2);
        for (int gold = 1;; ++gold) {
            AddGold(1);
            player->Save();
            Runtime::Step();
            if (::write(reports[1], &gold, sizeof gold) != sizeof gold) ::_exit(3);
        }
    }
    ::close(reports[1]);
    StartServer();
    int last = 0, value = 0;
    while (last < 40 && ::read(reports[0], &value, sizeof value) == sizeof value) last = value;
    ::kill(game, SIGKILL);
    while (::read(reports[0], &value, sizeof value) == sizeof value) last = value;
    ::close(reports[0]);
    int status = 0;
    ::waitpid(game, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the game ended on its own with " << WEXITSTATUS(status);
    ASSERT_GE(last, 40);

    ReopenStore();
    UsePlayer();
    ASSERT_TRUE(SignIn());
    EXPECT_GE(Gold(), last);
}

}  // namespace
}  // namespace Brackenspire::Vantorel
