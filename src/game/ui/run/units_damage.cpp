/*
 * Turns damage and dodge events into floating texts. UnitsDamage listens while enabled, filters
 * the damage events, then creates a text with Make and hands it its content with Setup; from there
 * the text moves, times out and destroys itself. The two classes share the static Count: Make
 * raises it and the text's OnDestroy lowers it. That balance holds only if Setup follows each
 * Make, since Setup sets the flag that OnDestroy checks.
 */
#include "game/ui/run/units_damage.h"

#include <fmt/core.h>
#include <cmath>

#include "engine/core/random.h"
#include "engine/render/camera.h"
#include "engine/ui/text.h"
#include "game/characters/character.h"
#include "game/run/game_manager.h"
#include "game/run/game_time.h"
#include "game/run/player.h"
#include "game/run/run.h"

namespace Drovenix::UI {

namespace {
const auto registeredText = RegisterClass<UnitDamageText>("UnitDamageText");
const auto registered = RegisterClass<UnitsDamage>("UnitsDamage");

using Brackenspire::WeaponType;

// Tests the single point given, edges included; without a main camera nothing counts as on screen.
bool OnScreen(Vec2 world) {
    const Camera* camera = Camera::Main();
    if (!camera) return false;
    const Rect view = camera->VisibleRect();
    return world.x >= view.x && world.x <= view.x + view.width && world.y >= view.y && world.y <= view.y + view.height;
}
}  // namespace

void UnitDamageText::Describe(Schema<UnitDamageText>& schema) {
    schema.Field("text", &UnitDamageText::text)
        .Field("textSpeed", &UnitDamageText::textSpeed)
        .Field("fadeDuration", &UnitDamageText::fadeDuration)
        .Field("scaleInitDuration", &UnitDamageText::scaleInitDuration)
        .Field("scaleFinalDuration", &UnitDamageText::scaleFinalDuration)
        .Field("textTime", &UnitDamageText::textTime);
}

// The choice of format follows the rounded number: 0.3 gives "1", 2.5 gives "2", 9999.6 rounds to
// 10000 and gives "10.0K", and 12345 gives "12.3K".
std::string UnitDamageText::DamageText(float value) {
    const int damage = std::max(1, static_cast<int>(std::nearbyint(value)));
    if (damage < 10000) return std::to_string(damage);
    return fmt::format("{:.1f}K", damage / 1000.0);
}

// Despite its name this is the sideways share of the drift: at 0.5 a text moves half a unit right
// for each unit it rises.
void UnitDamageText::Awake() { verticalDirection = Random::Range(-0.5f, 0.5f); }

void UnitDamageText::Setup(float value, float time, Color color) { Setup(DamageText(value), time, color); }

void UnitDamageText::Setup(const std::string& shown, float time, Color color) {
    counted = true;
    textTime = time;
    if (eng::Text* label = text.Get()) {
        label->SetText(shown);
        label->color = color;
    }
    startTime = Gameplay::GameNow();
    // The prefab's own scale is the target, so it is read before the text is shrunk to a hundredth
    // of it.
    const Vec3 rest = Object().LocalScale();
    Object().SetLocalScale(rest * 0.01f);
    ScaleTo(Object(), rest, scaleInitDuration);
}

void UnitDamageText::Update() {
    if (toDestroy) return;
    const Gameplay::GameManager* manager = Gameplay::GameManager::Instance();
    // A text also leaves early when there is no manager or the game isn't started; `toDestroy`
    // makes sure the leaving animations and Remove begin only once.
    if (Gameplay::GameNow() > startTime + textTime || !manager || !manager->IsGameStarted()) {
        toDestroy = true;
        ScaleTo(Object(), 0.0f, scaleFinalDuration);
        if (eng::Text* label = text.Get()) {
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
    Object().SetPosition(Object().Position() + Vec3{verticalDirection * step, step, 0});
}

Routine UnitDamageText::Remove() {
    // Waiting for the longest duration lets each animation finish before the object goes; with the
    // defaults that is 0.375 s.
    const double longest = std::max(scaleInitDuration, std::max(scaleFinalDuration, fadeDuration));
    co_await Seconds{longest};
    Destroy(Object());
}

// Texts that the scene's unloading takes away count down here too, so the
// cap never fills with texts that are gone.
void UnitDamageText::OnDestroy() {
    // A text that never went through Setup isn't counted off.
    if (counted) --UnitsDamage::Count;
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

void UnitsDamage::OnEnable() {
    Gameplay::Character::OnCharacterDamaged.Add(this, &UnitsDamage::HandleCharacterDamaged);
    Gameplay::Character::OnAttackDodge.Add(this, &UnitsDamage::HandleDodge);
}

void UnitsDamage::OnDisable() {
    Gameplay::Character::OnCharacterDamaged.Remove(this, &UnitsDamage::HandleCharacterDamaged);
    Gameplay::Character::OnAttackDodge.Remove(this, &UnitsDamage::HandleDodge);
}

// Two weapons have a fixed green whatever the damage. Otherwise the first entry with a limit
// strictly above the damage wins, so `colors` must be sorted by rising Damage. With limits 50 and
// 100, damage 49 takes the first colour, 50 the second, and 120 falls through to the last entry's
// colour. An empty table gives white.
Color UnitsDamage::GetColor(float damage, WeaponType weapon) const {
    if (weapon == WeaponType::Infectator || weapon == WeaponType::Germobomb) return Color{0.2102425f, 0.735849f, 0, 1};
    for (const DamageColor& entry : colors)
        if (entry.Damage > damage) return entry.TextColor;
    return colors.empty() ? Color::White() : colors.back().TextColor;
}

UnitDamageText* UnitsDamage::Make(Vec2 at) {
    if (!textPrefab) return nullptr;
    UnitDamageText& made = Instantiate(*textPrefab, &Object());
    made.Object().SetActive(true);
    made.Object().SetPosition(Vec3{at.x, at.y, -1});
    ++Count;
    return &made;
}

void UnitsDamage::HandleCharacterDamaged(Gameplay::Character& character, float damage, int, WeaponType weapon) {
    const Vec2 at = character.Object().Position2D();
    if (!OnScreen(at) || Count >= maxCount || !character.Is<Gameplay::Enemy>()) return;
    // The sign is dropped for both the text and the colour, so -30 and 30 look the same.
    if (UnitDamageText* made = Make(at)) made->Setup(std::fabs(damage), textTime, GetColor(std::fabs(damage), weapon));
}

void UnitsDamage::HandleDodge() {
    const Gameplay::Player* player = Gameplay::Run::ThePlayer();
    if (!player) return;
    // Make counts this text too, so dodge words leave less room for damage numbers under the cap.
    if (UnitDamageText* made = Make(player->Object().Position2D())) made->Setup(dodged, textTime, Color::White());
}

}  // namespace Drovenix::UI
