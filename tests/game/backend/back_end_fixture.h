#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/assets/content.h"
#include "engine/net/http_client.h"
#include "engine/scene/runtime.h"
#include "engine/storage/device_store.h"
#include "engine/ui/popup.h"
#include "engine/ui/widgets/text.h"
#include "game/backend/json_environment.h"
#include "game/common/online_date_time.h"
#include "server/server.h"

namespace Brackenspire::Vantorel::test {

namespace fs = std::filesystem;

/// The game's real content and a real back-end on loopback, whose designed
/// content is a copy of the shipped one that a test may add to before the
/// server starts. The device store lives in a fresh folder.
class BackEnd : public ::testing::Test {
protected:
    void SetUp() override {
        auto content = fs::path(__FILE__).parent_path() / "../../../content";
        Content::SetRoots(content, BRACKEN_BAKED_DIR);
        // A parameterised test's name holds a slash; one folder per test, not a folder in a folder left behind.
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(name.begin(), name.end(), '/', '_');
        folder = fs::temp_directory_path() / ("back-end-" + std::to_string(::getpid()) + "-" + name);
        fs::remove_all(folder);
        fs::create_directories(folder);
        fs::copy(vantorel::DefaultContentDir(), folder / "server-content", fs::copy_options::recursive);
        token = vantorel::Server::MakeToken();
        eng::DeviceStore::Install(eng::KeyValueStore::Open((folder / "device.sqlite").string()));
        Runtime::ResetActive();
    }
    void TearDown() override {
        eng::HttpClient::SetOffline(false);
        // A reply still on its way resumes whatever sent it: it lands now,
        // while the assets it resumes are alive, not in the next test of the
        // process, after they are gone.
        StepUntil([] { return !Runtime::HasPendingWork(); });
        Runtime::Shutdown();
        eng::DeviceStore::Uninstall();
        server.Stop();
        Assets::UnloadAll();
        Drovenix::OnlineDateTime::Forget();
        fs::remove_all(folder);
    }

    /// A file of the server's content, as JSON text.
    void WriteServer(const std::string& path, const std::string& json) {
        const fs::path file = folder / "server-content" / path;
        fs::create_directories(file.parent_path());
        std::ofstream(file) << json;
    }
    /// Starts the back-end (again on the same port, after a stop) and points the game at it.
    void StartServer() {
        const std::string base = server.Start(folder / "server", port, token, folder / "server-content");
        port = server.Port();
        SOVantorelConnector::Configure({base, token}, {base, token});
    }

    /// Steps the engine in real time until `done` (replies take real time).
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
        if constexpr (std::is_void_v<T>)
            task.Result();
        else
            return task.Result();
    }

    /// Every text on the popups that are open, in drawing order.
    static std::vector<std::string> PopupTexts() {
        std::vector<std::string> texts;
        for (eng::Popup* popup : eng::Popups::Open()) {
            std::vector<eng::Text*> labels;
            popup->Object().GetAllInChildren<eng::Text>(labels, true);
            for (const eng::Text* label : labels) texts.push_back(label->text);
        }
        return texts;
    }
    static bool PopupSays(const std::string& words) {
        for (const std::string& text : PopupTexts())
            if (text.find(words) != std::string::npos) return true;
        return false;
    }

    fs::path folder;
    std::string token;
    int port = 0;
    vantorel::Server server;
};

}  // namespace Brackenspire::Vantorel::test
