#pragma once

#include <string>
#include <vector>

#include "game/common/engine.h"
#include "game/data/records/gear_types.h"
#include "game/ui/kit/forward.h"

namespace Drovenix::UI {

/// One floating number: it grows in, drifts up on the game clock, then
/// shrinks, fades and removes itself. Paused game time holds it in place.
/// Hits that land on its unit while it is young add into it.
class UnitDamageText final : public Component {
public:
    static void Describe(Schema<UnitDamageText>& schema);

    /// The damage as shown: rounded half to even, past 9999 in thousands
    /// with one decimal ("12.3K"); at least 1 unless `floorOfOne` is off.
    static std::string DamageText(float value, bool floorOfOne = true);

    void Setup(float value, float time, Color color);
    /// A critical kind's look: 2 the tenfold hit, 1 a critical hit, 0 a
    /// plain one; any other kind keeps the colour it has.
    void Setup(float value, float time, int criticType);
    void Setup(const std::string& shown, float time, Color color);

    /// Adds a further blow to the number while it is younger than `window`
    /// game seconds; false once it is older or vanishing.
    bool Merge(float value, float window, Color color, int criticType);
    /// Grows the number's resting size by `factor` (a hit on the survivor).
    void Emphasise(float factor);

    /// Sideways drift against the upward one, in [-0.5, 0.5].
    void SetDrift(float sideways) { verticalDirection = sideways; }
    int Damage() const { return damage; }
    bool Vanishing() const { return toDestroy; }

    Ref<eng::Text> text;
    float textSpeed = 1;  ///< Units a second.
    float fadeDuration = 0.25f;
    float scaleInitDuration = 0.375f;
    float scaleFinalDuration = 0.25f;
    Color defaultColor = Color::White();
    Color criticColor = Color::White();
    Color x10Color = Color::White();
    float criticScale = 1;  ///< Resting size of a critical number, against a plain one.
    float x10Scale = 1;
    float textTime = 2;  ///< Game seconds before it vanishes.

private:
    void Update() override;
    void OnDestroy() override;
    Routine Remove();
    void Show(const std::string& shown, float time, Color color, float size);
    void SetLabel(const std::string& shown, Color color);
    Color ColorOf(int criticType, Color otherwise) const;
    /// Resting size of a critical kind's number against a plain one's.
    float SizeOf(int criticType) const;

    float startTime = 0;
    bool toDestroy = false;
    bool counted = false;
    float verticalDirection = 0;
    int damage = 0;
    float total = 0;
    int critic = 0;
    Vec3 restScale{1, 1, 1};
};

/// Creates the damage numbers over enemies hit on screen, coloured by the
/// level's damage table, the dodge word over the player and a red number
/// for each blow the player takes; at most `maxCount` enemy numbers live at
/// once, and a unit hit again while its number is young adds into it.
class UnitsDamage final : public Component {
public:
    struct DamageColor {
        float Damage = 0;
        Color TextColor = Color::White();
        static void Describe(eng::Schema<DamageColor>& schema);
    };

    static void Describe(Schema<UnitsDamage>& schema);

    /// Texts made and not yet removed; every removed text counts itself down.
    static inline int Count = 0;

    Color GetColor(float damage, Brackenspire::WeaponType weapon) const;

    Ref<UnitDamageText> textPrefab;
    float textTime = 2;
    int maxCount = 100;
    /// Game seconds in which further hits on a unit add into its number.
    float mergeTime = 0;
    /// The word over the survivor when it dodges a blow.
    Brackenspire::Data::SOText* dodged = nullptr;
    std::vector<DamageColor> colors;
    Color hurtColor = Color::Red();
    float hurtScale = 1;
    /// Where words and numbers over the survivor start, from its position.
    Vec2 playerOffset{0, 0};
    /// A character's width and a line's height of a number, in world units: a
    /// new number that would cover a young one starts a line above it.
    Vec2 numberSpan{0, 0};

private:
    struct Shown {
        Ref<Gameplay::Character> unit;
        Ref<UnitDamageText> text;
    };

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void HandleCharacterDamaged(Gameplay::Character& character, float damage, int criticType,
                                Brackenspire::WeaponType weapon);
    void OnDodge();
    void ShowHurt(Gameplay::Character& player, float damage);
    bool MergeInto(Gameplay::Character& unit, float damage, Color color, int criticType);
    UnitDamageText* Make(Vec2 at, Gameplay::Character* unit, float drift);
    Vec2 ClearOf(Vec2 at, std::size_t length) const;

    std::vector<Shown> shown;
    /// Where the last damaged unit stood in the camera's view, 0 to 1 each way.
    Vec2 viewportPos{0, 0};
    Subscriptions listening;
};

}  // namespace Drovenix::UI
