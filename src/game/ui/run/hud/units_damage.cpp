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
#include "game/run/run.h"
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
    if (view.width <= 0 || view.height <= 0) return std::nullopt;
    return Vec2{(world.x - view.x) / view.width, (world.y - view.y) / view.height};
}

bool InView(Vec2 viewport) { return viewport.x >= 0 && viewport.x <= 1 && viewport.y >= 0 && viewport.y <= 1; }

// A merged number swells a little and settles back, so the eye sees it count.
constexpr float MergeSwell = 1.25f;
constexpr float MergeSettle = 0.15f;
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
        .Field("criticScale", &UnitDamageText::criticScale)
        .Field("x10Scale", &UnitDamageText::x10Scale)
        .Field("textTime", &UnitDamageText::textTime);
}

std::string UnitDamageText::DamageText(float value, bool floorOfOne) {
    int rounded = static_cast<int>(std::nearbyint(value));
    if (floorOfOne) rounded = std::max(1, rounded);
    if (rounded < 10000) return std::to_string(rounded);
    return fmt::format("{:.1f}K", rounded / 1000.0);
}

void UnitDamageText::Setup(float value, float time, Color color) {
    total = value;
    damage = std::max(1, static_cast<int>(std::nearbyint(value)));
    Show(DamageText(value), time, color, 1);
}

void UnitDamageText::Setup(float value, float time, int criticType) {
    total = value;
    damage = static_cast<int>(std::nearbyint(value));
    critic = criticType;
    Show(DamageText(value, false), time, ColorOf(criticType, text ? text->color : Color::White()), SizeOf(criticType));
}

Color UnitDamageText::ColorOf(int criticType, Color otherwise) const {
    switch (criticType) {
        case 2:
            return x10Color;
        case 1:
            return criticColor;
        case 0:
            return defaultColor;
        default:
            return otherwise;
    }
}

float UnitDamageText::SizeOf(int criticType) const {
    return criticType == 2 ? x10Scale : criticType == 1 ? criticScale : 1;
}

void UnitDamageText::Setup(const std::string& shown, float time, Color color) { Show(shown, time, color, 1); }

void UnitDamageText::Show(const std::string& shown, float time, Color color, float size) {
    counted = true;
    textTime = time;
    SetLabel(shown, color);
    startTime = Gameplay::GameNow();
    restScale = Object().LocalScale() * size;
    Object().SetLocalScale(restScale * 0.01f);
    ScaleTo(Object(), restScale, scaleInitDuration);
}

void UnitDamageText::SetLabel(const std::string& shown, Color color) {
    if (eng::Text* label = text.Get()) {
        label->SetText(shown);
        label->color = color;
    }
}

void UnitDamageText::Emphasise(float factor) {
    Tweens::Kill(Object());
    restScale = restScale * factor;
    ScaleTo(Object(), restScale, scaleInitDuration);
}

bool UnitDamageText::Merge(float value, float window, Color color, int criticType) {
    if (toDestroy || Gameplay::GameNow() - startTime >= window) return false;
    total += value;
    damage = std::max(1, static_cast<int>(std::nearbyint(total)));
    if (criticType > critic) {
        restScale = restScale * (SizeOf(criticType) / SizeOf(critic));
        critic = criticType;
    }
    const Color shownColor = critic > 0 ? ColorOf(critic, color) : color;
    SetLabel(DamageText(total), shownColor);
    Tweens::Kill(Object());
    Object().SetLocalScale(restScale * MergeSwell);
    ScaleTo(Object(), restScale, MergeSettle);
    return true;
}

void UnitDamageText::Update() {
    if (toDestroy) return;
    if (Gameplay::GameNow() > startTime + textTime || !Gameplay::Run::Started()) {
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
    const double longest = std::max(scaleInitDuration, std::max(scaleFinalDuration, fadeDuration));
    co_await Seconds{longest};
    Destroy(Object());
}

// Texts that the scene's unloading takes away count down here too, so the
// cap never fills with texts that are gone.
void UnitDamageText::OnDestroy() {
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
        .Field("mergeTime", &UnitsDamage::mergeTime)
        .Field("dodged", &UnitsDamage::dodged)
        .Field("colors", &UnitsDamage::colors)
        .Field("hurtColor", &UnitsDamage::hurtColor)
        .Field("hurtScale", &UnitsDamage::hurtScale)
        .Field("playerOffset", &UnitsDamage::playerOffset)
        .Field("numberSpan", &UnitsDamage::numberSpan);
}

// A level with a colour table of its own shows its numbers in those colours.
void UnitsDamage::Start() {
    const Gameplay::GameManager* manager = Gameplay::Run::Manager();
    const auto* map = manager ? manager->CurrentMapData() : nullptr;
    if (!map || map->DamageTextColors.empty()) return;
    colors.clear();
    for (const auto& entry : map->DamageTextColors) colors.push_back({entry.Damage, entry.TextColor});
}

void UnitsDamage::OnEnable() {
    listening += Gameplay::Character::OnCharacterDamaged.Subscribe(this, &UnitsDamage::HandleCharacterDamaged);
    listening += Gameplay::Character::OnAttackDodge.Subscribe(this, &UnitsDamage::OnDodge);
}

void UnitsDamage::OnDisable() { listening.Clear(); }

Color UnitsDamage::GetColor(float damage, WeaponType weapon) const {
    if (weapon == WeaponType::Infectator || weapon == WeaponType::Germobomb) return Color{0.2102425f, 0.735849f, 0, 1};
    for (const DamageColor& entry : colors)
        if (entry.Damage > damage) return entry.TextColor;
    return colors.empty() ? Color::White() : colors.back().TextColor;
}

UnitDamageText* UnitsDamage::Make(Vec2 at, Gameplay::Character* unit, float drift) {
    if (!textPrefab) return nullptr;
    UnitDamageText& made = Instantiate(*textPrefab, &Object());
    made.SetDrift(drift);
    made.Object().SetActive(true);
    made.Object().SetPosition(Vec3{at.x, at.y, -1});
    ++Count;
    if (unit) shown.push_back({Ref<Gameplay::Character>(unit), Ref<UnitDamageText>(&made)});
    return &made;
}

// A crowd struck in one swing shows its numbers one above another instead
// of running them together into one long figure.
Vec2 UnitsDamage::ClearOf(Vec2 at, std::size_t length) const {
    if (numberSpan.x <= 0 || numberSpan.y <= 0) return at;
    for (std::size_t pass = 0; pass <= shown.size(); ++pass) {
        const auto covered = std::find_if(shown.begin(), shown.end(), [&](const Shown& entry) {
            if (!entry.text || entry.text->Vanishing() || !entry.text->text) return false;
            const Vec2 p = entry.text->Object().Position2D();
            const float halfWidths = 0.5f * static_cast<float>(length + entry.text->text->text.size()) * numberSpan.x;
            return std::fabs(p.x - at.x) < halfWidths && std::fabs(p.y - at.y) < numberSpan.y;
        });
        if (covered == shown.end()) break;
        at.y = covered->text->Object().Position2D().y + numberSpan.y;
    }
    return at;
}

bool UnitsDamage::MergeInto(Gameplay::Character& unit, float damage, Color color, int criticType) {
    std::erase_if(shown, [](const Shown& entry) { return !entry.text || entry.text->Vanishing(); });
    for (auto it = shown.rbegin(); it != shown.rend(); ++it)
        if (it->unit.Get() == &unit) return it->text->Merge(damage, mergeTime, color, criticType);
    return false;
}

void UnitsDamage::HandleCharacterDamaged(Gameplay::Character& character, float damage, int criticType,
                                         WeaponType weapon) {
    const Vec2 at = character.Object().Position2D();
    const std::optional<Vec2> viewport = ViewportPosition(at);
    if (!viewport) return;
    viewportPos = *viewport;
    if (!InView(viewportPos)) return;
    if (&character == Gameplay::Run::ThePlayer()) {
        if (damage < 0) ShowHurt(character, -damage);
        return;
    }
    if (!character.Is<Gameplay::Enemy>()) return;
    // Drawn for every hit on screen, shown or not, so that how many numbers
    // show never changes what a seed plays.
    const float drift = Random::Range(-0.5f, 0.5f);
    const float amount = std::fabs(damage);
    const Color color = GetColor(amount, weapon);
    if (MergeInto(character, amount, color, criticType) || Count >= maxCount) return;
    UnitDamageText* made = Make(ClearOf(at, UnitDamageText::DamageText(amount).size()), &character, drift);
    if (!made) return;
    if (criticType > 0)
        made->Setup(amount, textTime, criticType);
    else
        made->Setup(amount, textTime, color);
}

// The survivor's own losses are never held back by the cap: they are few,
// and the one thing a player must not miss.
void UnitsDamage::ShowHurt(Gameplay::Character& player, float damage) {
    if (MergeInto(player, damage, hurtColor, 0)) return;
    const Vec2 at = player.Object().Position2D() + playerOffset;
    if (UnitDamageText* made = Make(at, &player, 0)) {
        made->Setup(damage, textTime, hurtColor);
        made->Emphasise(hurtScale);
    }
}

void UnitsDamage::OnDodge() {
    const Gameplay::Player* player = Gameplay::Run::ThePlayer();
    if (!player) return;
    const float drift = Random::Range(-0.5f, 0.5f);
    if (UnitDamageText* made = Make(player->Object().Position2D() + playerOffset, nullptr, drift))
        made->Setup(Brackenspire::Data::SOText::Of(dodged), textTime, Color::White());
}

}  // namespace Drovenix::UI
