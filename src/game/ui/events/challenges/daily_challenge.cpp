/*
 * Runs the daily challenge: its menu, the chests and modifier texts, the reset timer, and the
 * button that pays for and starts a run. The controller numbers the chests in Awake and hands them
 * their claim states on enable, and its per-frame timer resets the day once the online clock
 * passes NextReset. Static events tie the parts together, so opening one info panel closes the
 * others and a reset refreshes the play button. AppState flags carry the daily run across the map
 * load and back.
 */
#include "game/ui/events/challenges/daily_challenge.h"

#include <fmt/format.h>

#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets/button.h"
#include "engine/ui/widgets/image.h"
#include "engine/ui/widgets/text.h"
#include "game/backend/content/so_daily_challenge_modifiers.h"
#include "game/backend/so_vantorel_player.h"
#include "game/common/app_state.h"
#include "game/common/online_date_time.h"
#include "game/common/shown.h"
#include "game/data/so_system_data.h"
#include "game/data/so_text.h"
#include "game/data/user/challenges/so_challenges.h"
#include "game/data/user/so_progress.h"
#include "game/data/user/so_user_data.h"
#include "game/data/user/so_wallet.h"
#include "game/run/gameplay_modifiers.h"
#include "game/ui/equipment/chest_open_popup.h"
#include "game/ui/events/claims.h"
#include "game/ui/kit/names.h"
#include "game/ui/menu/scene_loader.h"

namespace Drovenix::UI {

namespace {
const bool registered =
    RegisterClasses<DailyChallengeButton, DailyChallengeController, DailyChallengeChest, PlayDailyChallengeButton>();

void Toggle(SceneObject* panel) {
    if (panel) panel->SetActive(!panel->ActiveSelf());
}

// Looks a modifier up by its name. The result is null if there is no collection, the name matches
// no enum value, or the table has no entry for it, so callers have to test it.
SOGameplayModifier* DailyModifier(SOModifiersCollection* collection, const std::string& name) {
    if (!collection) return nullptr;
    const auto kind = ParseEnum<Gameplay::DailyChallengeModifiers>(name);
    if (!kind) return nullptr;
    const auto& table = collection->DailyChallengeModifiers();
    const auto found = table.find(*kind);
    return found == table.end() ? nullptr : found->second;
}
}  // namespace

void DailyChallengeButton::Describe(Schema<DailyChallengeButton>& schema) {
    schema.Field("startButton", &DailyChallengeButton::startButton)
        .Field("mapSelector", &DailyChallengeButton::mapSelector)
        .Field("mapName", &DailyChallengeButton::mapName)
        .Field("chestAndPatrol", &DailyChallengeButton::chestAndPatrol)
        .Field("dailyChallenge", &DailyChallengeButton::dailyChallenge)
        .Field("challengeStartButton", &DailyChallengeButton::challengeStartButton)
        .Field("pistolLeft", &DailyChallengeButton::pistolLeft)
        .Field("pistolRight", &DailyChallengeButton::pistolRight)
        .Field("pistolsBackground", &DailyChallengeButton::pistolsBackground)
        .Field("backIcon", &DailyChallengeButton::backIcon)
        .Field("challengeIcon", &DailyChallengeButton::challengeIcon)
        .Field("buttonText", &DailyChallengeButton::buttonText)
        .Field("backText", &DailyChallengeButton::backText)
        .Field("challengeText", &DailyChallengeButton::challengeText)
        .Method("SwitchDailyChallengeMenu", &DailyChallengeButton::SwitchDailyChallengeMenu);
}

void DailyChallengeButton::Start() {
    if (eng::Text* text = buttonText.Get()) text->SetText(SOText::Of(challengeText));
    // PlayDailyChallengeButton::LoadMap sets this flag. It is used up here, so the menu is
    // switched once after a daily run and not again the next time this object starts.
    if (Drovenix::AppState::Get().dailyChallengeMatch) {
        Drovenix::AppState::Get().dailyChallengeMatch = false;
        SwitchDailyChallengeMenu();
    }
}

// Moves the object away by offset and tweens it back. The position at the moment of the call is
// taken as home: with home {0, 100} and offset {0, -300} it starts at {0, -200} and ends at {0,
// 100}.
void DailyChallengeButton::SlideFrom(SceneObject* object, Vec2 offset, float seconds, Ease ease) {
    if (!object) return;
    auto& rect = RectOf(*object);
    const Vec2 home = rect.anchoredPosition;
    rect.anchoredPosition = {home.x + offset.x, home.y + offset.y};
    // The tween outlives this call, so its two functions go through a Ref and cope with the object
    // being destroyed on the way.
    Ref<SceneObject> target(object);
    TweenTo<Vec2>(
        object,
        [target] {
            return target ? RectOf(*target.Get()).anchoredPosition : Vec2{0, 0};
        },
        [target](Vec2 at) {
            if (SceneObject* moved = target.Get()) RectOf(*moved).anchoredPosition = at;
        },
        home, seconds)
        .SetEase(ease);
}

void DailyChallengeButton::SwitchDailyChallengeMenu() {
    // The flag is flipped first, and everything below is derived from it: which parts show, which
    // slide in, and the value sent with the event.
    isDailyActive = !isDailyActive;
    for (auto* part : {&startButton, &mapSelector, &mapName, &chestAndPatrol, &challengeIcon})
        SetShown(*part, !isDailyActive);
    SetShown(dailyChallenge, isDailyActive);
    SetShown(backIcon, isDailyActive);
    // The parts were made visible above, so the slides start on objects already shown. Only the
    // side being opened is animated.
    if (isDailyActive) {
        SlideFrom(challengeStartButton.Get(), {0, -300}, 0.2f, Ease::Linear);
        if (eng::Text* text = buttonText.Get()) text->SetText(SOText::Of(backText));
        SlideFrom(pistolLeft.Get(), {-500, 0}, 0.3f, Ease::OutBounce);
        SlideFrom(pistolRight.Get(), {500, 0}, 0.3f, Ease::OutBounce);
        if (SceneObject* back = pistolsBackground.Get()) {
            // Starts from nothing, so the bounce grows the background to full size while the
            // pistols come in from both sides.
            back->SetLocalScale(0.f);
            ScaleTo(*back, 1.f, 0.3f).SetEase(Ease::OutBounce);
        }
    } else {
        SlideFrom(startButton.Get(), {0, -300}, 0.2f, Ease::Linear);
        if (eng::Text* text = buttonText.Get()) text->SetText(SOText::Of(challengeText));
    }
    OnDailyChallengeStateUpdated(isDailyActive);
}

void DailyChallengeController::Describe(Schema<DailyChallengeController>& schema) {
    schema.Field("player", &DailyChallengeController::player)
        .Field("currentModifiers", &DailyChallengeController::currentModifiers)
        .Field("modifiersCollection", &DailyChallengeController::modifiersCollection)
        .Field("chests", &DailyChallengeController::chests)
        .Field("positiveModifiersText", &DailyChallengeController::positiveModifiersText)
        .Field("negativeModifiersText", &DailyChallengeController::negativeModifiersText)
        .Field("timer", &DailyChallengeController::timer)
        .Field("reboot", &DailyChallengeController::reboot)
        .Method("ShowPositiveModifiers", &DailyChallengeController::ShowPositiveModifiers)
        .Method("ShowNegativeModifiers", &DailyChallengeController::ShowNegativeModifiers);
}

// Null without a player; the methods that use it return or skip their work in that case.
SODailyChallenges* DailyChallengeController::DailyChallenges() const {
    return player ? &player->Data().DailyChallenges() : nullptr;
}

SOGameplayModifier* DailyChallengeController::ModifierOf(const std::string& name) const {
    return DailyModifier(modifiersCollection, name);
}

// A chest's place in the list becomes its index. The same index picks its rewards in the system
// data, its state in Rewards() and the entry marked by Claim, so reordering the list changes all
// three.
void DailyChallengeController::Awake() {
    for (std::size_t i = 0; i < chests.size(); ++i)
        if (DailyChallengeChest* chest = chests[i].Get()) chest->Initialize(static_cast<int>(i));
    UpdateModifiersInfo();
}

// Writes the descriptions of today's bonus and penalty. A name that yields no modifier leaves a
// label with just a line break.
void DailyChallengeController::UpdateModifiersInfo() {
    if (!currentModifiers) return;
    auto describe = [&](const Ref<eng::Text>& label, const std::string& name) {
        SOGameplayModifier* rule = ModifierOf(name);
        if (eng::Text* text = label.Get()) text->SetText((rule ? SOText::Of(rule->Description) : std::string()) + "\n");
    };
    describe(positiveModifiersText, currentModifiers->Data().bonus);
    describe(negativeModifiersText, currentModifiers->Data().penalty);
}

// The stored states are put on the chests before the reset check, so a reset that is due can still
// set them back to None. The other order would need the chests painted twice.
void DailyChallengeController::OnEnable() {
    subscriptions += DailyChallengeChest::OnInfoShow.Subscribe(this, &DailyChallengeController::OnChestInfoShow);
    UpdateChestsState();
    UpdateResetTime();
    StartRoutine(UpdateTimer());
}

void DailyChallengeController::OnDisable() {
    subscriptions.Clear();
    StopAllRoutines();
    // The text's parent is the panel being hidden, so the panels are closed when the menu is
    // opened again.
    for (const auto* label : {&positiveModifiersText, &negativeModifiersText})
        if (eng::Text* text = label->Get()) SetShown(text->Object().Parent(), false);
}

void DailyChallengeController::UpdateChestsState() {
    SODailyChallenges* daily = DailyChallenges();
    if (!daily) return;
    // Bounded by both lengths, so extra chests keep their state and extra rewards are not read.
    for (std::size_t i = 0; i < chests.size() && i < SODailyChallenges::RewardsLength; ++i)
        if (DailyChallengeChest* chest = chests[i].Get()) chest->SetState(daily->Rewards()[i]);
}

// Starts a new day once the clock has reached NextReset; the exact moment already counts. Until
// the online clock is ready nothing is reset. The player is saved right after the change, and only
// then are the chests and listeners told.
void DailyChallengeController::UpdateResetTime() {
    SODailyChallenges* daily = DailyChallenges();
    if (!daily || !OnlineDateTime::Ready() || OnlineDateTime::Now() < daily->NextReset()) return;
    daily->ResetChallenge();
    // player needs no test here: DailyChallenges() gives null without one, and that has already
    // returned above.
    player->Save();
    for (const auto& chest : chests)
        if (DailyChallengeChest* c = chest.Get()) c->SetState(ClaimedState::None);
    OnDailyReset(daily->GamesRemaining());
}

// Rewrites the countdown on every frame. The loop has no end of its own; StopAllRoutines in
// OnDisable finishes it.
Routine DailyChallengeController::UpdateTimer() {
    for (;;) {
        if (SODailyChallenges* daily = DailyChallenges()) {
            const TimeSpan span = daily->NextReset() - OnlineDateTime::Now();
            // Past the reset the span turns negative, and the clamp keeps the display at zero.
            // Three hours and seven minutes read as "03h 07m".
            hours = std::max(0, span.Hours());
            minutes = std::max(0, span.Minutes());
            if (eng::Text* text = timer.Get())
                text->SetText(fmt::format("{}: {:02}h {:02}m", SOText::Of(reboot), hours, minutes));
            // Zero hours and minutes can still leave some seconds to go. UpdateResetTime compares
            // the full time itself, so calling it on each of these frames does nothing until the
            // moment has come.
            if (hours == 0 && minutes == 0) UpdateResetTime();
        }
        co_await NextFrame{};
    }
}

// The event goes out first and closes the chests' info panels, then the other modifier panel is
// hidden. The own panel is toggled, so a second press closes it.
void DailyChallengeController::ShowPositiveModifiers() {
    OnModifierInfoShow();
    if (eng::Text* other = negativeModifiersText.Get()) SetShown(other->Object().Parent(), false);
    if (eng::Text* own = positiveModifiersText.Get()) Toggle(own->Object().Parent());
}

void DailyChallengeController::ShowNegativeModifiers() {
    OnModifierInfoShow();
    if (eng::Text* other = positiveModifiersText.Get()) SetShown(other->Object().Parent(), false);
    if (eng::Text* own = negativeModifiersText.Get()) Toggle(own->Object().Parent());
}

// Opening or closing the info of whichever chest hides both modifier panels; the chest passed in
// makes no difference.
void DailyChallengeController::OnChestInfoShow(DailyChallengeChest&) {
    for (const auto* label : {&positiveModifiersText, &negativeModifiersText})
        if (eng::Text* text = label->Get()) SetShown(text->Object().Parent(), false);
}

void DailyChallengeChest::Describe(Schema<DailyChallengeChest>& schema) {
    schema.Field("systemData", &DailyChallengeChest::systemData)
        .Field("player", &DailyChallengeChest::player)
        .Field("image", &DailyChallengeChest::image)
        .Field("button", &DailyChallengeChest::button)
        .Field("shine", &DailyChallengeChest::shine)
        .Field("openSprite", &DailyChallengeChest::openSprite)
        .Field("closeSprite", &DailyChallengeChest::closeSprite)
        .Field("infoButton", &DailyChallengeChest::infoButton)
        .Field("info", &DailyChallengeChest::info)
        .Field("goldCounter", &DailyChallengeChest::goldCounter)
        .Field("gemCounter", &DailyChallengeChest::gemCounter)
        .Field("partsCounter", &DailyChallengeChest::partsCounter)
        .Method("Claim", &DailyChallengeChest::Claim)
        .Method("ShowInfo", &DailyChallengeChest::ShowInfo);
}

void DailyChallengeChest::OnEnable() {
    subscriptions += OnInfoShow.Subscribe(this, &DailyChallengeChest::OnInfoShowed);
    subscriptions +=
        DailyChallengeController::OnModifierInfoShow.Subscribe(this, &DailyChallengeChest::OnModifierInfoShowed);
    // Straightens the picture, in case a shake left it tilted when the chest was last switched
    // off.
    if (eng::Image* picture = image.Get()) picture->Object().SetLocalRotation(0);
}

void DailyChallengeChest::OnDisable() {
    subscriptions.Clear();
    SetShown(info, false);
}

// Loads the rewards for this index and fills the counters. Without system data, or with an index
// outside the table, the list stays empty and the counters stay hidden.
void DailyChallengeChest::Initialize(int index) {
    chestIndex = index;
    rewards.clear();
    if (systemData && index >= 0 && static_cast<std::size_t>(index) < systemData->DailyChallengeRewards.size())
        rewards = systemData->DailyChallengeRewards[static_cast<std::size_t>(index)].Rewards;
    // The counters are hidden first, so those with no matching reward do not keep the text from
    // the scene.
    for (const auto* label : {&goldCounter, &gemCounter, &partsCounter})
        if (eng::Text* text = label->Get()) SetShown(text->Object().Parent(), false);
    for (const auto& reward : rewards) {
        // Products of other types get no counter here, but they stay in rewards and are granted by
        // Claim. A counter holds one amount: if a type came twice, the later one would replace the
        // earlier.
        const Ref<eng::Text>* label = reward.type == Product::Type::EquipmentPart ? &partsCounter
                                      : reward.type == Product::Type::Gems        ? &gemCounter
                                      : reward.type == Product::Type::Gold        ? &goldCounter
                                                                                  : nullptr;
        if (!label) continue;
        if (eng::Text* text = label->Get()) {
            text->SetText("x" + std::to_string(reward.amount));
            SetShown(text->Object().Parent(), true);
        }
    }
}

// Stores the state and makes button, sprite, shine and shake agree with it. Claim tests the stored
// value, so the state should be changed through here.
void DailyChallengeChest::SetState(ClaimedState value) {
    state = value;
    eng::Button* press = button.Get();
    eng::Image* picture = image.Get();
    switch (value) {
        case ClaimedState::None:
        case ClaimedState::Claimed:
            if (press) press->SetInteractable(false);
            // The contents can be looked up only before the chest is earned; in the other two
            // states the info button is hidden.
            SetShown(infoButton, value == ClaimedState::None);
            SetShown(shine, false);
            if (picture) picture->sprite = value == ClaimedState::Claimed ? openSprite : closeSprite;
            // The shake is stopped before the picture is straightened, since a running tween would
            // turn it again.
            vibration.Kill();
            if (picture) picture->Object().SetLocalRotation(0);
            break;
        case ClaimedState::Ready:
            if (press) press->SetInteractable(true);
            SetShown(infoButton, false);
            SetShown(shine, true);
            if (picture) {
                picture->sprite = closeSprite;
                // Setting Ready again, as each enable does, keeps a shake that is already running.
                if (!vibration.IsActive()) vibration = ClaimShake(picture->Object());
            }
            break;
    }
}

// The popup shows the very products granted, each body part with its own stack.
void DailyChallengeChest::Claim() {
    if (!player || state != ClaimedState::Ready) return;
    auto& daily = player->Data().DailyChallenges();
    const std::vector<Product> list = SplitRewards(rewards);
    vibration.Kill();
    if (eng::Image* picture = image.Get()) picture->Object().SetLocalRotation(0);
    ShowChestPopup(list, true, ChestOpenPopup::ChestType::white);
    // Changed before anything is paid, so a further call to Claim stops at its first test.
    SetState(ClaimedState::Claimed);
    player->Data().Reward(list);
    daily.Claim(chestIndex);
    // Saved after both the payout and the claim mark, so one save holds the two together.
    player->Save();
    OnDailyChallengeRewardClaimed();
}

// The event also reaches this chest, and OnInfoShowed skips the sender. If it did not, the panel
// would be hidden just before Toggle, which would then open it on every press and never close it.
void DailyChallengeChest::ShowInfo() {
    OnInfoShow(*this);
    Toggle(info.Get());
}

void DailyChallengeChest::OnInfoShowed(DailyChallengeChest& chest) {
    if (&chest != this) SetShown(info, false);
}

void DailyChallengeChest::OnModifierInfoShowed() { SetShown(info, false); }

// playButton and canvasGroup are stored inside play, as its button and canvas members, so
// SetUsable can work on both.
void PlayDailyChallengeButton::Describe(Schema<PlayDailyChallengeButton>& schema) {
    schema.Field("userData", &PlayDailyChallengeButton::userData)
        .Field("dailyChallengeModifiers", &PlayDailyChallengeButton::dailyChallengeModifiers)
        .Field("includedModifiers", &PlayDailyChallengeButton::includedModifiers)
        .Field("playButton", &PlayDailyChallengeButton::play, &DimmedButton::button)
        .Field("canvasGroup", &PlayDailyChallengeButton::play, &DimmedButton::canvas)
        .Field("counter", &PlayDailyChallengeButton::counter)
        .Field("playCost", &PlayDailyChallengeButton::playCost)
        .Field("chances", &PlayDailyChallengeButton::chances)
        .Method("StartGame", &PlayDailyChallengeButton::StartGame);
}

void PlayDailyChallengeButton::OnEnable() {
    if (userData)
        subscriptions +=
            userData->Wallet().OnCurrencyUpdated.Subscribe(this, &PlayDailyChallengeButton::OnCurrencyUpdated);
    subscriptions += DailyChallengeController::OnDailyReset.Subscribe(this, &PlayDailyChallengeButton::OnEnergyUpdate);
    // Changes made while the button was disabled were not heard, so the state is worked out
    // afresh.
    UpdateEnergy();
}

void PlayDailyChallengeButton::OnDisable() { subscriptions.Clear(); }

// The wallet reports every currency; the others have no bearing on the button.
void PlayDailyChallengeButton::OnCurrencyUpdated(CurrencyType type, int) {
    if (type == CurrencyType::Energy) UpdateEnergy();
}

void PlayDailyChallengeButton::OnEnergyUpdate(int) { UpdateEnergy(); }

// The button is usable with enough energy, a selected chapter that can be played and games left
// today. Energy equal to playCost is enough: a cost of 5 passes with exactly 5.
void PlayDailyChallengeButton::UpdateEnergy() {
    if (!userData) return;
    auto& daily = userData->DailyChallenges();
    const bool playable =
        userData->Wallet().Energy() >= playCost && userData->Progress().CanPlaySelected() && daily.HasRemainingGames();
    play.SetUsable(playable);
    if (eng::Text* text = counter.Get())
        text->SetText(fmt::format("{}: {}", SOText::Of(chances), daily.GamesRemaining()));
}

void PlayDailyChallengeButton::StartGame() {
    // Energy and games are tested again at the press, since LoadMap spends both and uses userData
    // without a test of its own.
    if (!userData || userData->Wallet().Energy() < playCost || !userData->DailyChallenges().HasRemainingGames()) return;
    Drovenix::AppState::Get().dailyChallengeActive = true;
    LoadMap();
}

// Spends the energy and one game first, then prepares the modifiers and loads the map. It relies
// on the tests in StartGame and should not be called without them.
void PlayDailyChallengeButton::LoadMap() {
    userData->Wallet().Substract(CurrencyType::Energy, std::min(playCost, userData->Wallet().Energy()));
    userData->DailyChallenges().PlayChallenge();
    if (includedModifiers) {
        // The collection is shared with ChallengePopup, so the rules, tier and mega number of an
        // earlier challenge run are taken out before the daily ones go in.
        includedModifiers->Modifiers.clear();
        includedModifiers->MainChallengeTier = -1;
        includedModifiers->MegaChallenge = -1;
        // Bonus comes before penalty. A name that finds no modifier is left out, so the run can
        // start with fewer than two.
        if (dailyChallengeModifiers)
            for (const std::string& name :
                 {dailyChallengeModifiers->Data().bonus, dailyChallengeModifiers->Data().penalty})
                if (SOGameplayModifier* rule = DailyModifier(includedModifiers, name))
                    includedModifiers->Modifiers.push_back(rule);
    }
    // Tells DailyChallengeButton::Start to switch the menu after the run. dailyChallengeActive,
    // set in StartGame, is a separate flag, which ChallengePopup clears.
    Drovenix::AppState::Get().dailyChallengeMatch = true;
    if (SceneLoader* loader = SceneLoader::Instance()) loader->LoadMap(MapType::DailyChallenge);
    OnLevelLaunched();
}

}  // namespace Drovenix::UI
