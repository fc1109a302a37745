#include <gtest/gtest.h>

#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets/image.h"
#include "game/characters/mech_controller.h"
#include "game/enemies/boss_zone.h"
#include "game/enemies/camera_zoom.h"
#include "game/ui/run/hud/alarm_sign.h"
#include "game/ui/run/hud/boss_life.h"
#include "game/ui/run/hud/player_gauges.h"
#include "game/ui/run/hud/stat_bar.h"
#include "game/weapons/laser_pistol.h"

namespace Drovenix::UI {
namespace {

// The level's progress reads in whole percents of two digits at least, and
// 100% only from the end on; a heal rounds up, so that a small one still shows.
TEST(RunGaugeTexts, ProgressAndHealsReadAsAPlayerExpects) {
    const std::pair<float, const char*> progress[] = {{0, "00%"},      {0.05f, "05%"}, {0.333f, "33%"},
                                                      {0.999f, "99%"}, {1, "100%"},    {1.5f, "100%"}};
    for (const auto& [share, text] : progress) EXPECT_EQ(BossProgress::ProgressText(share), text) << share;
    EXPECT_EQ(PlayerLifeChargeUI::HealText(2.2f), "+3");
    EXPECT_EQ(PlayerLifeChargeUI::HealText(5), "+5");
    EXPECT_EQ(PlayerLifeChargeUI::HealText(0.01f), "+1");
}

/// Gauges built in code on a canvas of an empty scene.
class RunGauges : public ::testing::Test {
protected:
    void SetUp() override {
        Runtime::ResetActive("Gauges");
        canvas = &Runtime::Active().CreateObject("Canvas");
        canvas->Add<eng::RectTransform>().Stretch();
        canvas->Add<eng::Canvas>();
    }
    void TearDown() override { Runtime::ResetActive(); }

    eng::RectTransform& Rect(const char* name, SceneObject* parent, Vec2 size) {
        SceneObject& object = Runtime::Active().CreateObject(name, parent ? parent : canvas);
        auto& rect = object.Add<eng::RectTransform>();
        rect.sizeDelta = size;
        return rect;
    }

    SceneObject* canvas = nullptr;
};

// A stat bar's fill is the bar's width times value over maximum, in its
// colour over a track of the same colour at a fifth; it lets go of a stat
// that has gone.
TEST_F(RunGauges, AStatBarFollowsItsStat) {
    auto& bar = Runtime::Active().CreateObject("Bar", canvas).Add<StatBar>();
    bar.bar = &Rect("Frame", &bar.Object(), {200, 20});
    bar.barImage = &bar.bar->Object().Add<eng::Image>();
    eng::RectTransform& fill = Rect("Fill", &bar.bar->Object(), {200, 20});
    fill.anchorMin = fill.anchorMax = fill.pivot = {0, 0.5f};
    bar.barFill = &fill;
    bar.barFillImage = &fill.Object().Add<eng::Image>();
    auto stat = std::make_unique<Gameplay::Stat>(Gameplay::Stat::StatType::life, 30.f, 40.f);
    bar.SetupBar(*stat, Color::Hex(0x4aa8ff));
    EXPECT_FLOAT_EQ(fill.Size().x, 150);
    EXPECT_FLOAT_EQ(bar.barImage->color.a, 0.2f);
    EXPECT_FLOAT_EQ(bar.barFillImage->color.b, Color::Hex(0x4aa8ff).b);
    stat->SetValue(10);
    EXPECT_FLOAT_EQ(fill.Size().x, 50);
    stat.reset();
    eng::Destroy(bar.Object());
    Runtime::Step();
}

// The fill rectangle keeps its inset when a dropping maximum narrows the
// life bar; a rising one leaves the width.
TEST_F(RunGauges, TheLifeBarNarrowsWithItsMaximumKeepingTheFillInset) {
    SceneObject& root = Runtime::Active().CreateObject("Life", canvas);
    root.SetActive(false);  // wakes once its fields are in, as a layout's does
    auto& life = root.Add<PlayerLife>();
    eng::RectTransform& bar = Rect("Bar", &root, {120, 24});
    eng::RectTransform& fill = Rect("Fill", &bar.Object(), {112, 16});
    life.bar = &bar;
    life.barFillRect = &fill;
    life.barFill = &fill.Object().Add<eng::Image>();
    root.SetActive(true);
    Runtime::Step();
    life.OnLifeUpdated(80, 80, 0, -20);
    EXPECT_FLOAT_EQ(bar.Size().x, 96);
    EXPECT_FLOAT_EQ(fill.Size().x, 88);
    life.OnLifeUpdated(100, 100, 0, 20);
    EXPECT_FLOAT_EQ(bar.Size().x, 96);
    EXPECT_FLOAT_EQ(life.barFill->FillAmount(), 1);
}

// The alarm stays up for the event's length plus its delay, on real time; a
// second alarm keeps only its own handle, and the first still hides the sign.
TEST_F(RunGauges, TheAlarmSignStaysUpForTheEventAndItsDelay) {
    auto& alarm = Runtime::Active().CreateObject("Alarm", canvas).Add<AlarmSign>();
    alarm.signContainer = &Runtime::Active().CreateObject("Sign", &alarm.Object());
    alarm.signContainer->SetActive(false);
    Runtime::Step();
    Gameplay::CameraZoom::OnCameraZoom(2);
    EXPECT_TRUE(alarm.signContainer->ActiveSelf());
    Runtime::Advance(205);  // 3.42 s
    EXPECT_TRUE(alarm.signContainer->ActiveSelf());
    Runtime::Advance(10);
    EXPECT_FALSE(alarm.signContainer->ActiveSelf()) << "2 s and the 1.5 s delay";
    Gameplay::BossZone::OnBossZoneEnabled(1);
    Runtime::Advance(60);
    Gameplay::CameraZoom::OnCameraZoom(5);
    Runtime::Advance(100);  // the first call's 2.5 s have passed
    EXPECT_FALSE(alarm.signContainer->ActiveSelf());
}

// While the survivor rides the mech the laser's energy gauge hides, and it
// comes back when the ride ends while the pistol is still held.
TEST_F(RunGauges, TheLaserGaugeHidesWhileTheMechIsRidden) {
    auto& gauge = Runtime::Active().CreateObject("Laser", canvas).Add<LaserEnergyBar>();
    gauge.bar = &Runtime::Active().CreateObject("Bar", &gauge.Object());
    gauge.bar->SetActive(false);
    auto& pistol = Runtime::Active().CreateObject("Pistol").Add<Weapons::LaserPistol>();
    Runtime::Step();
    Weapons::LaserPistol::OnLaserEquiped(pistol);
    EXPECT_TRUE(gauge.bar->ActiveSelf());
    Gameplay::MechController::OnMechActivationUpdated(true);
    EXPECT_FALSE(gauge.bar->ActiveSelf());
    Weapons::LaserPistol::OnLaserEquiped(pistol);
    EXPECT_FALSE(gauge.bar->ActiveSelf()) << "equipped during the ride, still hidden";
    Gameplay::MechController::OnMechActivationUpdated(false);
    EXPECT_TRUE(gauge.bar->ActiveSelf());
    Weapons::LaserPistol::OnLaserUnequiped(pistol);
    Gameplay::MechController::OnMechActivationUpdated(true);
    Gameplay::MechController::OnMechActivationUpdated(false);
    EXPECT_FALSE(gauge.bar->ActiveSelf()) << "no pistol, no gauge";
}

}  // namespace
}  // namespace Drovenix::UI
