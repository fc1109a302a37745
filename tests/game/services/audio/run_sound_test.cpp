/*
 * Tests how a run's effects, music and vibration answer to game events. Most cases raise a static
 * event directly, such as a pickup, a blow or a menu switch, and then read the result from the
 * effect player's count per audio event, the music source, the mixer's decibels or the stored
 * settings. The fixture opens a real run scene for each case, and time moves only through stepped
 * frames, so counts and fades do not depend on the machine. The two AudioEvents cases need no run
 * scene. Settings and the vibration count outlive a single scene, so cases put settings back or
 * compare differences.
 */
#include <gtest/gtest.h>

#include "platform/device_services.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "engine/assets/content.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/render/sprite.h"
#include "engine/scene/templates.h"
#include "game/characters/mech_controller.h"
#include "game/data/user/so_settings.h"
#include "game/enemies/boss_zone.h"
#include "game/enemies/camera_zoom.h"
#include "game/enemies/modes/drop_zone.h"
#include "game/items/launchers/afteroid_launcher.h"
#include "game/loot/loot_object.h"
#include "game/run/game_manager.h"
#include "game/run/game_time.h"
#include "game/run/player.h"
#include "game/services/audio/audio_event.h"
#include "game/services/audio/game_fx.h"
#include "game/services/audio/game_music.h"
#include "game/ui/menu/main/main_menu_settings.h"
#include "game/ui/run/hud/mech_button.h"
#include "game/ui/run/popups/loot_wheel_popup.h"
#include "game/ui/run/popups/pause_popup.h"
#include "game/weapons/bazooka.h"
#include "game/weapons/item_shots/item_bombs.h"
#include "game/weapons/item_shots/patrol_plane.h"
#include "game/weapons/melee_weapons.h"
#include "support/game_content.h"

namespace Drovenix::Audio {
namespace {

/// The real run scene, without a sound device: voices keep time all the same.
class RunSound : public ::testing::Test {
protected:
    // The order matters: SDL reads the driver name when its audio starts, so the variable is set
    // first, and the clip folder is set before the scene opens and its tune begins. The two frames
    // then let the scene's objects start before they are looked up.
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        eng::Audio::Start();
        AudioClips::SetFolder(BRACKEN_BAKED_DIR);
        test::OpenRunScene(3);
        Runtime::Advance(2);
        fx = Runtime::Active().Find("Sound/Effects")->Get<GameFX>();
        music = Runtime::Active().Find("Sound/Music")->Get<AudioSource>();
        // A fatal failure here makes GoogleTest skip the test body, so the cases use both pointers
        // without checking them again.
        ASSERT_TRUE(fx && music);
    }
    // Undoes SetUp in reverse: the scene with its sources goes first, then the audio they play
    // through.
    void TearDown() override {
        Runtime::Shutdown();
        eng::Audio::Shutdown();
    }

    // Both pointers are borrowed from the scene opened in SetUp. A case that builds the scene
    // again must look its objects up again.
    GameFX* fx = nullptr;
    AudioSource* music = nullptr;
};

TEST_F(RunSound, OneEffectSoundsAtMostTenTimesAtOnceAndItsCountFreesAfterItsLength) {
    auto& levelUp = Assets::Load<SimpleAudioEvent>("data/audio/sfx/LevelUp");
    // All eleven requests fall in one frame, so no earlier copy can end and free a place before
    // the last one asks.
    for (int i = 0; i < 11; ++i) fx->PlayAudioFX(levelUp);
    EXPECT_EQ(fx->Playing(levelUp), 10) << "the eleventh is dropped";
    int sounding = 0;
    // Each sounding effect is a root object with this name, so counting them checks the scene
    // itself against the player's own count. The comparison adds 1 for a match and 0 otherwise.
    for (std::size_t i = 0; i < Runtime::Active().RootCount(); ++i)
        sounding += Runtime::Active().Root(i).Name() == "Collapse audio";
    EXPECT_EQ(sounding, 10);

    const float length = AudioClips::Find("audio/sfx/level_up")->Length();
    // Turns seconds into frames at 60 a second. The cast drops a part of a frame, and three more
    // frames cover it: a clip of 1.51 s gives 90.6, cut to 90, so 93 frames pass.
    Runtime::Advance(static_cast<int>(length * 60) + 3);
    EXPECT_EQ(fx->Playing(levelUp), 0);
    fx->PlayAudioFX(levelUp);
    EXPECT_EQ(fx->Playing(levelUp), 1);
}

TEST_F(RunSound, TheGroundsTuneFadesInAtTheStartAndOutAtTheEnd) {
    EXPECT_EQ(music->ClipName(), "audio/music/crash_site");
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_LT(music->Volume(), 0.2f) << "just started";
    // Seventy frames are about 1.17 s, enough for the fade to be nearly done. The volume is
    // checked against bounds, not exact values, so the shape of the fade is left open.
    Runtime::Advance(70);
    EXPECT_GT(music->Volume(), 0.95f);
    Gameplay::GameManager::Instance()->EndGame(false);
    Runtime::Advance(70);
    // The fade out ends by stopping the source, not just by bringing its volume down.
    EXPECT_FALSE(music->IsPlaying());
}

TEST_F(RunSound, MutedMusicPlaysSilencedByTheMixerAndIsNotStoppedAtTheEnd) {
    auto& settings = Assets::Load<Brackenspire::Data::User::SOSettings>("data/user/settings");
    // The mute is stored before the scene is built again, so the new run starts with it already in
    // force.
    settings.Music().Mute(true);
    test::BuildRunScene();
    Runtime::Advance(2);
    float decibels = 0;
    ASSERT_TRUE(eng::Audio::Mixer().GetFloat("MusicVolume", decibels));
    EXPECT_EQ(decibels, AudioMixer::MutedDb);
    // The scene was rebuilt, so the tune is fetched anew; the fixture's pointer belongs to the
    // scene before it.
    AudioSource* tune = Runtime::Active().Find("Sound/Music")->Get<AudioSource>();
    Gameplay::GameManager::Instance()->EndGame(false);
    Runtime::Advance(70);
    // After the same 70 frames an unmuted tune has stopped. Here it still plays, so the silence
    // comes from the mixer alone.
    EXPECT_TRUE(tune->IsPlaying());
    // The settings asset is shared with the other cases, which expect music that is not muted.
    settings.Music().Mute(false);
}

TEST(AudioEvents, ASimpleEventWithoutClipsLeavesTheSourceSilentAndAFixedRangeIsExact) {
    Runtime::ResetActive();
    AudioSource& source = Runtime::Active().CreateObject("Source").Add<AudioSource>();
    // An unusual volume, so that the check below would notice if playing an event without clips
    // had touched the source.
    source.SetVolume(0.3f);
    SimpleAudioEvent none;
    none.Play(source);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(source.Volume(), 0.3f);

    SimpleAudioEvent fixed;
    fixed.clips = {"audio/sfx/hit"};
    // Equal ends leave one possible value, which makes exact comparison possible although volume
    // and pitch are otherwise drawn from a range.
    fixed.volume = {0.6f, 0.6f};
    fixed.pitch = {1.2f, 1.2f};
    // The generator's state is compared before and after, because a sound that drew from it would
    // shift the random numbers gameplay draws next.
    const auto game = Random::GetState();
    fixed.Play(source);
    EXPECT_EQ(Random::GetState(), game) << "a sound leaves the game's numbers as they were";
    EXPECT_EQ(source.ClipName(), "audio/sfx/hit");
    EXPECT_EQ(source.Volume(), 0.6f);
    EXPECT_EQ(source.Pitch(), 1.2f);
    Runtime::ResetActive();
}

TEST(AudioEvents, ACompositePicksByWeightWithTheUpperBoundInclusive) {
    SimpleAudioEvent a, b, c;
    CompositeAudioEvent mix;
    // The weights add up to running bounds of 1, 4 and 4. A draw takes the first entry whose bound
    // it does not exceed: 1 still gives a, 1.01 gives b, and 4 gives b, so c with weight 0 is
    // never reached.
    mix.Entries = {{&a, 1}, {&b, 3}, {&c, 0}};
    const std::pair<float, const AudioEvent*> draws[] = {{0, &a}, {1, &a}, {1.01f, &b}, {4, &b}};
    for (const auto& [r, expected] : draws) EXPECT_EQ(mix.Pick(r), expected) << r;

    CompositeAudioEvent zeros;
    // With a total of 0 the only draw is 0, which already meets the first entry's bound. Only a
    // list without entries gives null.
    zeros.Entries = {{&a, 0}, {&b, 0}};
    EXPECT_EQ(zeros.Pick(0), &a);
    EXPECT_EQ(CompositeAudioEvent().Pick(0), nullptr);

    CompositeAudioEvent nested;
    nested.Entries = {{&mix, 2}};
    // A pick goes one level deep: it returns the nested composite itself, not one of that
    // composite's entries.
    EXPECT_EQ(nested.Pick(1), &mix);
}

}  // namespace
}  // namespace Drovenix::Audio

namespace Drovenix::Audio {
namespace {

TEST_F(RunSound, EveryPickupAndTheCameraZoomHaveTheirOwnEffect) {
    const std::pair<const char*, const char*> pickups[] = {{"templates/pickups/experience", "Experience"},
                                                           {"templates/pickups/gold", "Gold"},
                                                           {"templates/pickups/food", "Food"},
                                                           {"templates/pickups/magnet", "Magnet"},
                                                           {"templates/pickups/laser_energy", "LaserEnergy"}};
    std::set<std::string> clips;
    for (const auto& [path, effect] : pickups) {
        SCOPED_TRACE(path);
        SceneObject& pickup = Instantiate(Templates::Get(path), nullptr);
        auto* loot = pickup.Get<Loot::LootObject>();
        ASSERT_NE(loot, nullptr);
        auto& sound = Assets::Load<SimpleAudioEvent>(std::string("data/audio/sfx/") + effect);
        // Raises the event as if the pickup had been collected; no player has to walk over it.
        Loot::LootObject::OnLootReceived(*loot);
        // Exactly one also shows that no earlier pickup in the loop played this same audio event.
        EXPECT_EQ(fx->Playing(sound), 1);
        // Guards the call to front() below, which is undefined on an empty vector.
        ASSERT_EQ(sound.clips.size(), 1u);
        clips.insert(sound.clips.front());
    }
    // The set drops duplicates, so it reaches the table's size only if no two pickups share a
    // clip.
    EXPECT_EQ(clips.size(), std::size(pickups)) << "each pickup sounds its own way";
    auto& zoom = Assets::Load<SimpleAudioEvent>("data/audio/sfx/Zoom");
    Gameplay::CameraZoom::OnCameraZoom(1.f);
    Gameplay::BossZone::OnBossZoneEnabled(1.f);
    // The camera zoom and the boss zone play the same audio event, so both add to one count.
    EXPECT_EQ(fx->Playing(zoom), 2);
}

TEST_F(RunSound, ABlowShakesTheDeviceOnceAndAHealOrAPausedRunDoesNot) {
    const auto log = std::filesystem::temp_directory_path() / "run_sound_vibration.log";
    ASSERT_TRUE(Log::OpenFile(log.string()));
    // The count belongs to the process and may already have grown in earlier cases, so only the
    // difference from here is checked.
    const int shakenBefore = Platform::DeviceServices::Vibrations();
    // A negative change is a blow and a positive one a heal. Of the three changes below only this
    // one should shake: the second heals and the third falls within the pause.
    Gameplay::Player::OnPlayerDamaged(-5);
    Gameplay::Player::OnPlayerDamaged(+5);
    Gameplay::GameTime::Instance()->Pause(Gameplay::GameTime::PauseApplicants::PausePopup);
    Gameplay::Player::OnPlayerDamaged(-5);
    Gameplay::GameTime::Instance()->Unpause(Gameplay::GameTime::PauseApplicants::PausePopup);
    // Moving the log to another file ends the writing to the first one before it is read back.
    Log::OpenFile((std::filesystem::temp_directory_path() / "run_sound_after.log").string());
    std::ifstream written(log);
    int shakes = 0;
    for (std::string line; std::getline(written, line);) shakes += line.find("Vibration:") != std::string::npos;
    // Only the process's first shake is logged.
    EXPECT_EQ(shakes, shakenBefore == 0 ? 1 : 0);
    EXPECT_EQ(Platform::DeviceServices::Vibrations() - shakenBefore, 1);
}

// Blows come many a second: the device shakes for each, the log says so once.
TEST_F(RunSound, EveryBlowShakesButOnlyTheFirstIsLogged) {
    const auto log = std::filesystem::temp_directory_path() / "run_sound_vibrations.log";
    ASSERT_TRUE(Log::OpenFile(log.string()));
    const int shakenBefore = Platform::DeviceServices::Vibrations();
    for (int blow = 0; blow < 20; ++blow) Gameplay::Player::OnPlayerDamaged(-5);
    Log::OpenFile((std::filesystem::temp_directory_path() / "run_sound_after.log").string());
    std::ifstream written(log);
    int lines = 0;
    for (std::string line; std::getline(written, line);) lines += line.find("Vibration:") != std::string::npos;
    EXPECT_EQ(Platform::DeviceServices::Vibrations() - shakenBefore, 20);
    // At most one, not exactly one: an earlier case in the same process may already have used up
    // the single logged shake.
    EXPECT_LE(lines, 1);
}

TEST_F(RunSound, TheWheelTicksAndThePauseMenusSwitchAndExitReachTheMixerAndTheTune) {
    auto& tick = Assets::Load<SimpleAudioEvent>("data/audio/sfx/WheelTick");
    UI::LootWheelPopup::OnRuletteTick();
    EXPECT_EQ(fx->Playing(tick), 1);
    auto level = [](const char* parameter) {
        float decibels = 1;
        eng::Audio::Mixer().GetFloat(parameter, decibels);
        return decibels;
    };
    UI::PauseMenuPopup::OnFXMuted(true);
    EXPECT_EQ(level("FXVolume"), AudioMixer::MutedDb);
    UI::PauseMenuPopup::OnMusicMuted(true);
    EXPECT_EQ(level("MusicVolume"), AudioMixer::MutedDb);
    // The mute has to be lifted before the exit is tested, since a muted tune is not stopped when
    // the run ends. The 70 frames then bring the tune up, so that the exit has something to fade.
    UI::PauseMenuPopup::OnMusicMuted(false);
    EXPECT_NE(level("MusicVolume"), AudioMixer::MutedDb);
    Runtime::Advance(70);
    UI::PauseMenuPopup::OnExitToMenu();
    Runtime::Advance(70);
    EXPECT_FALSE(music->IsPlaying()) << "leaving the run ends its tune";
}

// Each event plays its table's entry, one count against its own audio event:
// the melee swings by weapon, the bazooka's lock, the mech, the patrol plane
// (engine and guns at once), the mine's countdown and the asteroid's crash.
TEST_F(RunSound, TheWeaponsMechAndItemEventsPlayTheirEffectsUnderTheCap) {
    const auto playing = [this](const char* event) {
        return fx->Playing(Assets::Load<SimpleAudioEvent>(std::string("data/audio/sfx/") + event));
    };
    Weapons::MeleeWeapon::OnRegionMeleeAttack("Lever");
    Weapons::MeleeWeapon::OnRegionMeleeAttack("Ascalon");
    Weapons::MeleeWeapon::OnRegionMeleeAttack("EnemyProjectil");  // an enemy's claws: no entry, no sound
    // Two different weapons share one lock sound, hence the count of 2 below.
    Weapons::Bazooka::OnTargetLock("Bazooka");
    Weapons::Bazooka::OnTargetLock("Bazinga");
    Gameplay::MechController::OnMechActivationUpdated(true);
    Gameplay::MechController::OnMechActivationUpdated(false);
    Gameplay::MechController::OnLastSeconds(3.f);
    Weapons::PatrolPlane::OnPatrolPlaneFly();
    Weapons::Mine::OnCountDownSound();
    Items::Afteroid::OnAsteroidExplosion("AsteroidExplosion");
    // HighLever is listed with 0 to show that a swing of the Lever does not also set off the entry
    // with the similar name.
    const std::pair<const char*, int> heard[] = {{"Lever", 1},           {"Ascalon", 1},          {"HighLever", 0},
                                                 {"BazookaLock", 2},     {"MechOn", 1},           {"MechOff", 1},
                                                 {"MechLastSeconds", 1}, {"PatrolPlane", 1},      {"PatrolShoot", 1},
                                                 {"MineCounter", 1},     {"AsteroidExplosion", 1}};
    for (const auto& [event, count] : heard) EXPECT_EQ(playing(event), count) << event;

    // With the swing above this makes 13 requests and no frame passes between them, so the count
    // can only stop at the cap.
    for (int i = 0; i < 12; ++i) Weapons::MeleeWeapon::OnRegionMeleeAttack("Lever");
    EXPECT_EQ(playing("Lever"), fx->MaxSimultaneusClips) << "a fast swing stays under the cap";
}

// Off a harvest map the crate events are not heard at all.
TEST_F(RunSound, TheHarvestCratesAreHeardOnlyOnAHarvestMap) {
    auto& take = Assets::Load<SimpleAudioEvent>("data/audio/sfx/DroppableTake");
    auto& drop = Assets::Load<SimpleAudioEvent>("data/audio/sfx/DroppableDrop");
    Gameplay::DropZone::OnDropped();
    EXPECT_EQ(fx->Playing(drop), 0);
    EXPECT_EQ(fx->Playing(take), 0);
}

// The pause menu's effects slider maps 0..1 to -80..0 dB and stores its value;
// the menu's switch is stored, the pause menu's is not.
TEST_F(RunSound, TheVolumeAndSwitchesOfBothMenusReachTheMixerAndTheSettingsAsEachShould) {
    auto level = [] {
        // Starts at 1, so that a read which wrote nothing could not pass for the 0 dB expected
        // below.
        float decibels = 1;
        eng::Audio::Mixer().GetFloat("FXVolume", decibels);
        return decibels;
    };
    auto& settings = Assets::Load<Brackenspire::Data::User::SOSettings>("data/user/settings");
    settings.FX().Mute(false);
    // A quarter of the 80 dB span up from the bottom: -80 + 0.25 * 80 = -60.
    UI::PauseMenuPopup::OnFXVolumeChanged(0.25f);
    EXPECT_FLOAT_EQ(level(), -60);
    EXPECT_FLOAT_EQ(settings.FX().Volume(), 0.25f);
    // Out of range on purpose: 2 is held at 1, which is 0 dB.
    UI::PauseMenuPopup::OnFXVolumeChanged(2);
    EXPECT_FLOAT_EQ(level(), 0);
    // This switch reaches the mixer but leaves the stored setting alone; the main menu's switch
    // below changes the stored one.
    UI::PauseMenuPopup::OnFXMuted(true);
    EXPECT_EQ(level(), AudioMixer::MutedDb);
    EXPECT_FALSE(settings.FX().Muted());
    UI::MainMenuSettings::OnFXMuted(true);
    EXPECT_TRUE(settings.FX().Muted());
    // While the stored mute holds, the slider's value is still saved, though the mixer does not
    // move.
    UI::PauseMenuPopup::OnFXVolumeChanged(0.5f);
    EXPECT_EQ(level(), AudioMixer::MutedDb) << "a stored mute holds against the slider";
    EXPECT_FLOAT_EQ(settings.FX().Volume(), 0.5f);
    UI::MainMenuSettings::OnFXMuted(false);
    EXPECT_FALSE(settings.FX().Muted());
    EXPECT_FLOAT_EQ(level(), settings.FX().Volume());
    const bool vibration = settings.Vibration();
    // Unlike the effects switch, vibration is stored from both menus. The second call also puts
    // the original value back.
    UI::PauseMenuPopup::OnVibrationUpdated(!vibration);
    EXPECT_EQ(settings.Vibration(), !vibration);
    UI::MainMenuSettings::OnVibrationUpdated(vibration);
    EXPECT_EQ(settings.Vibration(), vibration);
}

}  // namespace
}  // namespace Drovenix::Audio
