/*
 * Turns hits on enemies and the player's dodges into short-lived floating texts. UnitsDamage hears
 * both events, and Make copies the prefab, counts it in `live` and hands it its owner and drift; a
 * Setup overload then fills it in through Show. From there the text runs itself in Update until
 * Remove destroys its object, and OnDestroy gives its place in `live` back.
 */
#include "game/ui/run/hud/units_damage.h"

#include <fmt/core.h>
#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/animation/tween.h"
#include "engine/core/random.h"
#include "engine/render/camera.h"
#include "engine/ui/widgets/text.h"
#include "game/characters/character.h"
#include "game/data/so_text.h"
#include "game/run/game_manager.h"
#include "game/run/game_time.h"
#include "game/run/player.h"
#include "game/run/run_context.h"
#include "game/run/tables/so_levels_data.h"
#include "game/ui/kit/names.h"

namespace Drovenix::UI {

namespace {
const bool registered = RegisterClasses<UnitDamageText, UnitsDamage>();

// Where a point of the world falls in the main camera's view, 0 to 1 on each
// axis from the bottom left; none without a camera.
std::optional<Vec2> ViewportPosition(Vec2 world) {
    const Camera* camera = Camera::Main();
    if (!camera) return std::nullopt;
    const Rect view = camera->VisibleRect();
    // An empty view has no proportions to measure against, so it counts as no camera. With a view
    // starting at x -5 and 10 wide, world x 0 lands at 0.5.
    if (view.width <= 0 || view.height <= 0) return std::nullopt;
    return Vec2{(world.x - view.x) / view.width, (world.y - view.y) / view.height};
}

bool InView(Vec2 viewport) { return viewport.x >= 0 && viewport.x <= 1 && viewport.y >= 0 && viewport.y <= 1; }
}  // namespace

void UnitDamageText::Describe(Schema<UnitDamageText>& schema) {
    schema.Field("text", &UnitDamageText::text)
        .Field("textSpeed", &UnitDamageText::textSpeed)
        .Field("fadeDuration", &UnitDamageText::fadeDuration)
        .Field("scaleInitDuration", &UnitDamageText::scaleInitDuration)
        .Field("scaleFinalDuration", &UnitDamageText::scaleFinalDuration)
        .Field("defaultColor", &UnitDamageText::defaultColor)
        .Field("criticColor", &UnitDamageText::criticColor)
        .Field("x10Color", &UnitDamageText::x10Color)
        .Field("textTime", &UnitDamageText::textTime);
}

std::string UnitDamageText::DamageText(float value, bool floorOfOne) {
    // Under the default rounding mode 2.5 becomes 2 and 3.5 becomes 4; 0.4 becomes 0, which the
    // floor lifts to 1.
    int rounded = static_cast<int>(std::nearbyint(value));
    if (floorOfOne) rounded = std::max(1, rounded);
    // Tested after rounding, so 9999.6 already reads "10.0K" and not "10000".
    if (rounded < 10000) return std::to_string(rounded);
    return fmt::format("{:.1f}K", rounded / 1000.0);
}

void UnitDamageText::Setup(float value, float time, Color color) {
    damage = std::max(1, static_cast<int>(std::nearbyint(value)));
    Show(DamageText(value), time, color);
}

void UnitDamageText::Setup(float value, float time, int criticType) {
    // No floor of one here, in the stored damage or in the text: a hit of 0.4 is kept and shown as
    // 0.
    damage = static_cast<int>(std::nearbyint(value));
    Color color = text ? text->color : Color::White();
    if (criticType == 2)
        color = x10Color;
    else if (criticType == 1)
        color = criticColor;
    else if (criticType == 0)
        color = defaultColor;
    Show(DamageText(value, false), time, color);
}

void UnitDamageText::Setup(const std::string& shown, float time, Color color) { Show(shown, time, color); }

void UnitDamageText::Show(const std::string& shown, float time, Color color) {
    // OnDestroy lowers the owner's count only when this is set, so a text that Make has counted
    // must go through one of the Setup overloads.
    counted = true;
    textTime = time;
    if (eng::Text* label = text.Get()) {
        label->SetText(shown);
        label->color = color;
    }
    startTime = Gameplay::GameNow();
    // The full scale has to be read before the text shrinks to a hundredth of it, because it is
    // the size the growth ends at.
    const Vec3 rest = Object().LocalScale();
    Object().SetLocalScale(rest * 0.01f);
    ScaleTo(Object(), rest, scaleInitDuration);
}

void UnitDamageText::Update() {
    if (toDestroy) return;
    // A text started at game second 10 with a time of 2 vanishes once the clock passes 12, or
    // earlier if its run no longer counts as started. `toDestroy` lets this branch run only once
    // and also stops the drift.
    if (Gameplay::GameNow() > startTime + textTime || !Gameplay::RunContext::StartedIn(*this)) {
        toDestroy = true;
        ScaleTo(Object(), 0.0f, scaleFinalDuration);
        if (eng::Text* label = text.Get()) {
            // The fade's callbacks hold a Ref and test it on each call, as the label may go before
            // the fade ends.
            Ref<eng::Text> target(label);
            FadeTo(
                this, [target] { return target ? target->color : Color::White(); },
                [target](Color c) {
                    if (target) target->color = c;
                },
                0, fadeDuration);
        }
        StartRoutine(Remove());
        return;
    }
    const float step = textSpeed * Gameplay::GameDelta();
    // The drift scales the sideways part only: at 0.5, a step of 0.1 moves the text 0.05 across
    // and 0.1 up.
    Object().SetPosition(Object().Position() + Vec3{verticalDirection * step, step, 0});
}

Routine UnitDamageText::Remove() {
    // Waits out the longest animation so none is cut off; the header's defaults give 0.375
    // seconds.
    const double longest = std::max(scaleInitDuration, std::max(scaleFinalDuration, fadeDuration));
    co_await Seconds{longest};
    Destroy(Object());
}

// Texts that the scene's unloading takes away count down here too, so the
// cap never fills with texts that are gone.
void UnitDamageText::OnDestroy() {
    if (UnitsDamage* counter = owner.Get(); counter && counted) --counter->live;
    counted = false;
}

void UnitsDamage::DamageColor::Describe(eng::Schema<DamageColor>& schema) {
    schema.Field("Damage", &DamageColor::Damage).Field("TextColor", &DamageColor::TextColor);
}

void UnitsDamage::Describe(Schema<UnitsDamage>& schema) {
    schema.Field("textPrefab", &UnitsDamage::textPrefab)
        .Field("textTime", &UnitsDamage::textTime)
        .Field("maxCount", &UnitsDamage::maxCount)
        .Field("dodged", &UnitsDamage::dodged)
        .Field("colors", &UnitsDamage::colors);
}

// A level with a colour table of its own shows its numbers in those colours.
void UnitsDamage::Start() {
    const Gameplay::GameManager* manager = Gameplay::RunContext::ManagerOf(*this);
    const auto* map = manager ? manager->CurrentMapData() : nullptr;
    if (!map || map->DamageTextColors.empty()) return;
    // The level's table replaces the component's own colours as a whole; without a manager, a map
    // or any entries, those stay.
    colors.clear();
    for (const auto& entry : map->DamageTextColors) colors.push_back({entry.Damage, entry.TextColor});
}

void UnitsDamage::OnEnable() {
    listening += Gameplay::Character::OnCharacterDamaged.Subscribe(this, &UnitsDamage::HandleCharacterDamaged);
    listening += Gameplay::Character::OnAttackDodge.Subscribe(this, &UnitsDamage::OnDodge);
}

void UnitsDamage::OnDisable() { listening.Clear(); }

Color UnitsDamage::GetColor(float damage, WeaponType weapon) const {
    // These two weapons have a fixed green that takes precedence over the table, whatever the
    // damage.
    if (weapon == WeaponType::Infectator || weapon == WeaponType::Germobomb) return Color{0.2102425f, 0.735849f, 0, 1};
    // Each entry's damage is an exclusive upper bound and the first match wins, so the entries
    // need to be in rising order. With bounds 10 and 50, a hit of 10 takes the second colour, and
    // one of 60 falls through to the last.
    for (const DamageColor& entry : colors)
        if (entry.Damage > damage) return entry.TextColor;
    return colors.empty() ? Color::White() : colors.back().TextColor;
}

UnitDamageText* UnitsDamage::Make(Vec3 at, float drift) {
    // Returns before counting, so a missing prefab takes up no room under the cap.
    if (!textPrefab) return nullptr;
    ++live;
    UnitDamageText& made = Instantiate(*textPrefab, &Object());
    made.owner = this;
    made.SetDrift(drift);
    made.Object().SetActive(true);
    made.Object().SetPosition(at);
    return &made;
}

// One number for each hit on an enemy in view; the critical kind is not
// shown, and hits on other units (the survivor, crates) show nothing.
void UnitsDamage::HandleCharacterDamaged(Gameplay::Character& character, float damage, int, WeaponType weapon) {
    const Vec3 at = character.Object().Position();
    const std::optional<Vec2> viewport = ViewportPosition({at.x, at.y});
    if (!viewport) return;
    viewportPos = *viewport;
    if (!InView(viewportPos) || !character.Is<Gameplay::Enemy>()) return;
    // Drawn for every hit on an enemy in view, shown or held back by the cap,
    // so that how many numbers show never changes what a seed plays.
    const float drift = Random::Range(-0.5f, 0.5f);
    if (live >= maxCount) return;
    // The sign is dropped once for both uses, so the number and its colour come from the same
    // amount.
    const float amount = std::fabs(damage);
    if (UnitDamageText* made = Make(at - Vec3{0, 0, 1}, drift)) made->Setup(amount, textTime, GetColor(amount, weapon));
}

// The dodge word is never held back by the cap.
void UnitsDamage::OnDodge() {
    // Dodge words skip the cap but still count in `live`: with a cap of 100, 99 numbers and one
    // dodge word hold back the next number.
    const Gameplay::Player* player = Gameplay::RunContext::PlayerOf(*this);
    if (!player) return;
    const float drift = Random::Range(-0.5f, 0.5f);
    if (UnitDamageText* made = Make(player->Object().Position() - Vec3{0, 0, 1}, drift))
        made->Setup(Brackenspire::Data::SOText::Of(dodged), textTime, Color::White());
}

}  // namespace Drovenix::UI
