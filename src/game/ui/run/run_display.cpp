/*
 * Feeds the run's on-screen readouts: experience bar, clock, gold, kills and the pause button.
 * Most of them subscribe to game events in OnEnable, drop those subscriptions in OnDisable, and
 * redraw from the current state, so a missed event costs nothing once they are enabled again. The
 * clock also polls the run in each Update, because time has no event. The two experience bars
 * share a colour sweep, a chain of tweens in which the end of one step starts the next. The gold
 * figure is kept in the run context, where other components can read it too.
 */
#include "game/ui/run/run_display.h"

#include <fmt/core.h>
#include <cmath>

#include "engine/ui/popup.h"
#include "engine/ui/widgets/image.h"
#include "engine/ui/widgets/text.h"
#include "game/characters/character.h"
#include "game/common/shown.h"
#include "game/enemies/alien_spawner.h"
#include "game/enemies/modes/beacon_zone.h"
#include "game/run/game_manager.h"
#include "game/run/game_time.h"
#include "game/run/run_context.h"
#include "game/ui/kit/names.h"
#include "game/ui/run/popups/upgrade_screen_popup.h"
#include "game/ui/run/run_kind.h"

namespace Drovenix::UI {

namespace {
const bool registered =
    RegisterClasses<PlayerExperience, FakePlayerExperience, GameTimeUI, GoldCounter, KillsCounter, GamePause>();

void SetLabel(const Ref<eng::Text>& label, std::string text) {
    if (eng::Text* target = label.Get()) target->SetText(std::move(text));
}

}  // namespace

// One step runs two tweens side by side, offset by one colour. With three colours and index 2, the
// first tween heads for colour 0, as (2 + 1) % 3 wraps, and the second for colour 2. Without an
// image or colours nothing starts and `next` is not called, so the chain ends there.
void ColourSweep::Step(float seconds, std::function<void()> next) {
    const int count = static_cast<int>(colors.size());
    if (!image || count == 0) return;
    // The tweens hold their own Ref and test it at each use, so an image that goes away in
    // mid-step is skipped.
    Ref<eng::Image> target = image;
    const int index = feedbackColorIndex;
    tween1 = ColorTo(
                 &owner, [target] { return target ? target->color : Color::White(); },
                 [target](Color c) {
                     if (target) target->color = c;
                 },
                 colors[static_cast<std::size_t>((index + 1) % count)], seconds)
                 .OnComplete(std::move(next));
    // This tween has the same length as the first and no callback; a second callback would advance
    // the index twice a step.
    tween2 = ColorTo(
        &owner, [target] { return target ? target->gradientColor : Color::White(); },
        [target](Color c) {
            if (target) target->gradientColor = c;
        },
        colors[static_cast<std::size_t>(index % count)], seconds);
}

// Stop comes first so that a sweep already running can't go on advancing the same index beside
// this one. The number of steps equals the number of colours: four at 0.08 s take about 0.32 s.
void ColourSweep::Once(float seconds, std::function<void()> done) {
    Stop();
    feedbackColorIndex = 0;
    Step(seconds, [this, seconds, done] { OnComplete(seconds, done); });
}

void ColourSweep::OnComplete(float seconds, std::function<void()> done) {
    // The index is left at the list's size after the last step, 3 for three colours, and not set
    // back to 0. Step takes its remainder, so a Loop that follows can start from there.
    if (++feedbackColorIndex >= static_cast<int>(colors.size())) {
        if (done) done();
        return;
    }
    Step(seconds, [this, seconds, done] { OnComplete(seconds, done); });
}

// The index is kept, not reset. After a full Once over three colours it stands at 3: the first
// step heads for colours 1 and 0, and LoopOnComplete then moves on to (3 + 1) % 3 = 1.
void ColourSweep::Loop(float seconds) {
    Stop();
    Step(seconds, [this, seconds] { LoopOnComplete(seconds); });
}

void ColourSweep::LoopOnComplete(float seconds) {
    // Guards the remainder below against a division by zero, should the list be emptied while a
    // step is under way.
    if (colors.empty()) return;
    feedbackColorIndex = (feedbackColorIndex + 1) % static_cast<int>(colors.size());
    Step(seconds, [this, seconds] { LoopOnComplete(seconds); });
}

// Kills the tweens where they are: the image keeps its half-way colours and the index its value.
// PlayerExperience::Rest is what puts the bar's own colour back.
void ColourSweep::Stop() {
    tween1.Kill();
    tween2.Kill();
}

void PlayerExperience::Describe(Schema<PlayerExperience>& schema) {
    schema.Field("playerData", &PlayerExperience::playerData)
        .Field("barFill", &PlayerExperience::barFill)
        .Field("levelText", &PlayerExperience::levelText)
        .Field("gemIcon", &PlayerExperience::gemIcon)
        .Field("fillColor", &PlayerExperience::fillColor)
        .Field("feedbackColors", &PlayerExperience::feedbackColors)
        .Field("oneShotFeedbackTime", &PlayerExperience::oneShotFeedbackTime)
        .Field("loopFeedbackTime", &PlayerExperience::loopFeedbackTime)
        .Method("EnableFirstTime", &PlayerExperience::EnableFirstTime)
        .Method("DisableFirstTime", &PlayerExperience::DisableFirstTime);
}

// The two first-time methods work from the position stored here, so they belong after Start; Start
// would also hide a gem shown earlier.
void PlayerExperience::Start() {
    startPosition = Object().LocalPosition();
    SetShown(gemIcon, false);
}

void PlayerExperience::EnableFirstTime() {
    SetShown(gemIcon, true);
    // Measured from the stored position and not the current one, so calling this twice still
    // lowers the bar by 100, not 200.
    Object().SetLocalPosition(startPosition - Vec3{0, 100, 0});
}

void PlayerExperience::DisableFirstTime() {
    SetShown(gemIcon, false);
    Object().SetLocalPosition(startPosition);
}

void FakePlayerExperience::Describe(Schema<FakePlayerExperience>& schema) {
    schema.Field("playerData", &FakePlayerExperience::playerData)
        .Field("gradient", &FakePlayerExperience::gradient)
        .Field("levelText", &FakePlayerExperience::levelText)
        .Field("feedbackColors", &FakePlayerExperience::feedbackColors)
        .Field("loopFeedbackTime", &FakePlayerExperience::loopFeedbackTime);
}

void FakePlayerExperience::Start() {
    sweep.Loop(loopFeedbackTime);
    // Levels count from 0 in the data and from 1 on screen, so level 0 shows "1".
    if (playerData) SetLabel(levelText, std::to_string(playerData->Level() + 1));
}

void FakePlayerExperience::OnDisable() { sweep.Stop(); }

void PlayerExperience::OnEnable() {
    listening += GameManager::OnGameStarted.Subscribe(this, &PlayerExperience::OnGameStart);
    if (playerData) listening += playerData->OnExperienceUpdated.Subscribe(this, &PlayerExperience::UpdateExperience);
    listening += UpgradeScreenPopup::OnUpgradeScreen.Subscribe(this, &PlayerExperience::OnUpgradeScreen);
    // Catches up with whatever changed while the bar was disabled; it also plays the one-shot
    // sweep.
    UpdateExperience();
}

void PlayerExperience::OnDisable() { listening.Clear(); }

void PlayerExperience::OnGameStart(const Brackenspire::Data::Map&) { UpdateExperience(); }

void PlayerExperience::UpdateExperience() {
    if (!playerData) return;
    // The threshold is looked up for the current level: 30 experience of 120 fills 0.25 of the
    // bar. A threshold of 0 or less shows an empty bar instead of dividing by it.
    const int threshold = playerData->Threshold(playerData->Level());
    if (eng::Image* fill = barFill.Get())
        fill->SetFillAmount(threshold > 0 ? static_cast<float>(playerData->Exp()) / static_cast<float>(threshold) : 0);
    SetLabel(levelText, std::to_string(playerData->Level() + 1));
    PlayOneShotFeedback();
}

void PlayerExperience::OnUpgradeScreen(bool enabled) {
    eng::Image* fill = barFill.Get();
    if (!fill) return;
    if (enabled) {
        // The share has to be read before the bar is filled, since the closing call restores it
        // from this field.
        fillAmount = fill->FillAmount();
        fill->SetFillAmount(1);
        PlayFeedbackLoop();
    } else {
        fill->SetFillAmount(fillAmount);
        Rest();
    }
}

// Rest as the final callback clears the sweep's last colours. If the level-up loop starts first,
// its Stop kills this chain and the callback doesn't run.
void PlayerExperience::PlayOneShotFeedback() {
    sweep.Once(oneShotFeedbackTime, [this] { Rest(); });
}

void PlayerExperience::PlayFeedbackLoop() { sweep.Loop(loopFeedbackTime); }

// Stopping first matters, because a live tween would write over the colour on its next tick.
// Giving both gradient ends the same colour makes the fill plain.
void PlayerExperience::Rest() {
    sweep.Stop();
    if (eng::Image* fill = barFill.Get()) fill->color = fill->gradientColor = fillColor;
}

void GameTimeUI::Describe(Schema<GameTimeUI>& schema) { schema.Field("timeText", &GameTimeUI::timeText); }

// Holds the time between 0 and `total` and drops fractions: 75.9 s with a total of 599 gives
// "01:15". Minutes don't roll over into hours, so 6000 s gives "100:00" if the total allows it.
std::string GameTimeUI::Clock(float seconds, int total) {
    const float t = std::min(seconds, static_cast<float>(total));
    const int whole = static_cast<int>(std::floor(std::max(0.0f, t)));
    return fmt::format("{:02}:{:02}", whole / 60, whole % 60);
}

void GameTimeUI::OnEnable() {
    listening += Gameplay::AlienSpawner::OnBossSpawned.Subscribe(this, &GameTimeUI::HandleBossSpawned);
    listening +=
        Gameplay::AlienSpawner::OnChallengeBossSpawned.Subscribe(this, &GameTimeUI::HandleChallengeBossSpawned);
    listening += Gameplay::AlienSpawner::OnBossDie.Subscribe(this, &GameTimeUI::HandleBossDie);
}

void GameTimeUI::OnDisable() { listening.Clear(); }

void GameTimeUI::Update() {
    const GameManager* manager = Gameplay::RunContext::ManagerOf(*this);
    const Gameplay::GameTime* clock = Gameplay::GameTime::Instance();
    // During a boss fight this returns early, which keeps the boss's name from being overwritten
    // on the next frame.
    if (onBoss || !manager || !clock || !manager->IsGameStarted()) return;
    const GameMode mode = manager->Mode();
    // Stops the clock one second short of the end: a map of 600 s gives 599, so the last reading
    // is "09:59".
    const int total = static_cast<int>(std::floor(manager->MapEndTime())) - 1;
    // Time spent on bosses is taken out: 130 s on the clock with 40 s of boss time reads "01:30".
    const float time = clock->CurrentTime() - clock->BossTime();
    if (mode == GameMode::Normal || mode == GameMode::Harvest) {
        SetLabel(timeText, Clock(time, total));
    } else if (const Gameplay::BeaconZone* beacon = Gameplay::BeaconZone::Instance();
               mode == GameMode::Beacon && beacon) {
        // A calling beacon's ready time counts towards the end, in its own cyan.
        const std::string shown = Clock(time + beacon->ReadyTime(), total);
        SetLabel(timeText, beacon->Ready() ? "<color=#00DFFF>" + shown + "</color>" : shown);
    }
}

void GameTimeUI::HandleBossSpawned(Gameplay::CharacterController&, const std::string& bossName) {
    onBoss = true;
    SetLabel(timeText, bossName);
}

void GameTimeUI::HandleChallengeBossSpawned(Gameplay::CharacterController& boss1, Gameplay::CharacterController&,
                                            const std::string& bossName) {
    HandleBossSpawned(boss1, bossName);
}

void GoldCounter::Describe(Schema<GoldCounter>& schema) {
    schema.Field("playerData", &GoldCounter::playerData).Field("counter", &GoldCounter::counter);
}

void GoldCounter::Awake() {
    if (RunKind::Map(*this) == MapType::Challenge) Object().SetActive(false);
}

void GoldCounter::OnEnable() {
    // Repeats the check made in Awake, so that on a challenge map the counter neither subscribes
    // nor draws.
    if (RunKind::Map(*this) == MapType::Challenge) return;
    if (playerData) listening += playerData->OnGoldUpdated.Subscribe(this, &GoldCounter::HandleGoldUpdated);
    listening += GameManager::OnGameStarted.Subscribe(this, &GoldCounter::HandleGameStarted);
    Show();
}

void GoldCounter::OnDisable() { listening.Clear(); }

void GoldCounter::HandleGameStarted(const Brackenspire::Data::Map&) {
    // Takes the run's starting figure from the manager; later changes come from the player data in
    // HandleGoldUpdated. Both write ShownGold before Show, which reads it back through GoldCount.
    if (Gameplay::RunContext* run = Gameplay::RunContext::Of(*this)) run->ShownGold = run->Manager().GoldCount;
    Show();
}

void GoldCounter::HandleGoldUpdated() {
    Gameplay::RunContext* run = Gameplay::RunContext::Of(*this);
    if (playerData && run) run->ShownGold = playerData->Gold();
    Show();
}

void GoldCounter::Show() { SetLabel(counter, std::to_string(GoldCount(*this))); }

int GoldCounter::GoldCount(const Component& in) {
    const Gameplay::RunContext* run = Gameplay::RunContext::Of(in);
    return run ? run->ShownGold : 0;
}

void KillsCounter::Describe(Schema<KillsCounter>& schema) { schema.Field("counter", &KillsCounter::counter); }

int KillsCounter::KillsCount(const Component& in) {
    const GameManager* manager = Gameplay::RunContext::ManagerOf(in);
    return manager ? manager->KillCount : 0;
}

void KillsCounter::OnEnable() {
    // The event is only a signal: its number is ignored and Show reads the manager's own count.
    listening += GameManager::OnKillCounted.Subscribe(this, &KillsCounter::HandleKillCounted);
    listening += GameManager::OnGameStarted.Subscribe(this, &KillsCounter::HandleGameStarted);
    Show();
}

void KillsCounter::OnDisable() { listening.Clear(); }

void KillsCounter::HandleGameStarted(const Brackenspire::Data::Map&) { Show(); }

void KillsCounter::Show() { SetLabel(counter, std::to_string(KillsCount(*this))); }

void GamePause::Describe(Schema<GamePause>& schema) {
    schema.Field("pauseButton", &GamePause::pauseButton)
        .Field("pauseButtonIcon", &GamePause::pauseButtonIcon)
        .Field("pauseIcon", &GamePause::pauseIcon)
        .Field("playIcon", &GamePause::playIcon)
        .Method("TogglePause", &GamePause::TogglePause);
}

void GamePause::OnEnable() {
    listening += GameManager::OnGameStarted.Subscribe(this, &GamePause::HandleGameStarted);
    listening += GameManager::OnGameEnded.Subscribe(this, &GamePause::HandleGameEnded);
}

void GamePause::OnDisable() { listening.Clear(); }

void GamePause::HandleGameStarted(const Brackenspire::Data::Map&) {
    if (SceneObject* button = pauseButton.Get()) button->SetActive(true);
}

void GamePause::HandleGameEnded(const Brackenspire::Data::EndGameData&) {
    if (SceneObject* button = pauseButton.Get()) button->SetActive(false);
}

// Only opens or hides the popup and keeps the button's state; it doesn't touch the game clock
// itself. The lock is taken before either branch, so a press that closes the menu also starts the
// one-second wait.
void GamePause::TogglePause() {
    if (pauseLocked) return;
    pauseLocked = true;
    DelayedCall(this, 1, [this] { pauseLocked = false; });
    if (paused) {
        paused = false;
        if (eng::Popup* popup = pausePopup.Get()) popup->Hide();
        return;
    }
    paused = true;
    eng::Popup& popup = eng::Popups::Get("GameplayPausePopup");
    pausePopup = &popup;
    // Subscribed before Show so that no hiding is missed, including one the popup starts by itself
    // without this button.
    pauseHidden = popup.OnHide.Subscribe(this, &GamePause::OnPopupHide);
    popup.Show();
    if (eng::Image* icon = pauseButtonIcon.Get()) icon->sprite = playIcon;
}

// Both ways of closing end here. The pause icon comes back 0.6 s after the event, and for a popup
// closed from within `paused` also clears only then.
void GamePause::OnPopupHide() {
    DelayedCall(this, 0.6, [this] {
        paused = false;
        if (eng::Image* icon = pauseButtonIcon.Get()) icon->sprite = pauseIcon;
    });
}

}  // namespace Drovenix::UI
