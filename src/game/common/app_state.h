#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>

#include "engine/core/enum.h"
#include "engine/core/random.h"

namespace eng {
class Popup;
}

namespace Brackenspire::Vantorel {

BRACKEN_ENUM(DevicePlatform, int, Other, Android, IOS);
BRACKEN_ENUM(DeviceLanguage, int, Unknown, English, French, German, Spanish, Italian, Portuguese, Russian, Japanese,
             Korean, Chinese, Turkish, Polish, Dutch);

}  // namespace Brackenspire::Vantorel

namespace Drovenix {

class NoticeBoard;

/// The device's public address and country, as found once at start-up.
struct LocalizationData {
    std::string ip;
    std::string country;

    bool operator==(const LocalizationData&) const = default;
    std::string ToString() const;
};

/// What the program keeps for its whole life, whatever scene is open: the
/// device and the build it runs as, what the program's upper layers install
/// into the folders below them, and what the menus carry from one of their
/// scenes to the next, a run lying between. Nothing of a run is here: that
/// lives in the run's context. Tests set these as a device, or an earlier
/// scene, would have.
struct AppState {
    // The device and the build.
    /// The program's own version name, fixed at build time.
    std::string applicationVersion = "1.0.0";
    Brackenspire::Vantorel::DevicePlatform platform = Brackenspire::Vantorel::DevicePlatform::Other;
    Brackenspire::Vantorel::DeviceLanguage systemLanguage = Brackenspire::Vantorel::DeviceLanguage::English;
    /// Stands in for the kind of build when set: tests and playtests look at
    /// the game as a release build sees it, or as a development build does.
    std::optional<bool> developmentBuild;
    /// The device's public address and country, once found (`OnlineLocalization`).
    std::optional<LocalizationData> localization;
    /// The device's region, two letters ("ZZ" when unknown); the store prices
    /// decide when it has no local price.
    std::string shopRegion = "ZZ";
    /// The data folder's lock: one copy of the game a folder, held until the
    /// game stops; -1 before it is taken.
    int folderLock = -1;
    /// Fresh names (sessions, store requests) come from the device's own
    /// randomness, never from the game's seeded stream: a name must not shift
    /// a seeded run.
    std::mt19937_64 names{std::random_device{}()};
    /// Sound effects vary on a generator of their own: how often and how
    /// something sounds never moves the game's numbers.
    eng::RandomStream soundVariation{0x5EED50};

    // What the upper layers install.
    /// Called at each named checkpoint (`Checkpoints`); a test tool stops the game there.
    void (*checkpointHandler)(std::string_view name) = nullptr;
    /// Puts notices and popups up for the folders that know no screen
    /// (`Notices`); the screens' message popup installs it as the program starts.
    NoticeBoard* noticeBoard = nullptr;

    // The shop.
    /// The store request opened last and not yet handed to a purchase.
    std::optional<std::string> latestOpenRequest;
    /// The ad requests counted since the program started: every fifth offers
    /// removing ads instead.
    int adCount = 0;

    // The menus, from one of their scenes to the next.
    /// The sign-in made a new player: the intro's end leads into the tutorial.
    bool tutorialNext = false;
    /// The main menu's pending rewards have been shown once.
    bool pendingPopupsShown = false;
    /// Some owned gear can be merged (the forge's dot).
    bool mergeAvailable = false;
    /// The run being launched or played is the daily challenge.
    bool dailyChallengeActive = false;
    /// A daily run was launched: the daily panel opens again when the menu
    /// comes back.
    bool dailyChallengeMatch = false;
    /// The challenge screen the menu opens after a challenge run: 0 none,
    /// 1 the main challenges, 2 the mega challenge.
    int challengeScreenAfterRun = 0;
    /// The day last selected in each kind of dated event's calendar, by the
    /// kind, kept for its next popup.
    std::unordered_map<std::type_index, int> datedEventDays;
    /// Rewards-to-backpack popups now open; the first one flies the rewards.
    int rewardsToBackpackPopups = 0;
    /// The pause popup's own sound switch, over the settings'; unset until
    /// the popup first shows.
    std::optional<bool> runSoundMuted;

    /// The program's one state.
    static AppState& Get();
};

}  // namespace Drovenix
