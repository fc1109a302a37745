#pragma once

#include <string>
#include <vector>

#include "game/common/engine.h"
#include "game/data/records/gear_types.h"
#include "game/ui/kit/forward.h"

namespace Drovenix::UI {

class UnitsDamage;

/// One floating number: it grows in, drifts up on the game clock, then
/// shrinks, fades and removes itself. Paused game time holds it in place.
class UnitDamageText final : public Component {
public:
    static void Describe(Schema<UnitDamageText>& schema);

    /// The damage as shown: rounded half to even, past 9999 in thousands
    /// with one decimal ("12.3K"); at least 1 unless `floorOfOne` is off.
    static std::string DamageText(float value, bool floorOfOne = true);

    void Setup(float value, float time, Color color);
    /// A critical kind's colour: 2 the tenfold hit, 1 a critical hit, 0 a
    /// plain one; any other kind keeps the colour it has.
    void Setup(float value, float time, int criticType);
    void Setup(const std::string& shown, float time, Color color);

    int Damage() const { return damage; }
    bool Vanishing() const { return toDestroy; }
    float Drift() const { return verticalDirection; }
    /// Sideways drift against the upward one, in [-0.5, 0.5].
    void SetDrift(float sideways) { verticalDirection = sideways; }

    Ref<eng::Text> text;
    float textSpeed = 1;  ///< Units a second.
    float fadeDuration = 0.25f;
    float scaleInitDuration = 0.375f;
    float scaleFinalDuration = 0.25f;
    Color defaultColor = Color::White();
    Color criticColor = Color::White();
    Color x10Color = Color::White();
    float textTime = 2;  ///< Game seconds before it vanishes.

private:
    void Update() override;
    void OnDestroy() override;
    Routine Remove();
    void Show(const std::string& shown, float time, Color color);

    float startTime = 0;
    bool toDestroy = false;
    bool counted = false;
    Ref<UnitsDamage> owner;  ///< Whose count of live texts this one is in.

    friend class UnitsDamage;
    /// Sideways drift against the upward one, in [-0.5, 0.5].
    float verticalDirection = 0;
    int damage = 0;
};

/// Creates one damage number per hit on an enemy on screen, coloured by the
/// level's damage table, and the dodge word over the player; at most
/// `maxCount` enemy numbers live at once.
class UnitsDamage final : public Component {
public:
    struct DamageColor {
        float Damage = 0;
        Color TextColor = Color::White();
        static void Describe(eng::Schema<DamageColor>& schema);
    };

    static void Describe(Schema<UnitsDamage>& schema);

    /// Texts made and not yet removed; every removed text counts itself down.
    int Live() const { return live; }

    Color GetColor(float damage, Brackenspire::WeaponType weapon) const;

    Ref<UnitDamageText> textPrefab;
    float textTime = 2;
    int maxCount = 100;
    /// The word over the survivor when it dodges a blow.
    Brackenspire::Data::SOText* dodged = nullptr;
    std::vector<DamageColor> colors;

private:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void HandleCharacterDamaged(Gameplay::Character& character, float damage, int criticType,
                                Brackenspire::WeaponType weapon);
    void OnDodge();
    UnitDamageText* Make(Vec3 at, float drift);

    /// Where the last damaged unit stood in the camera's view, 0 to 1 each way.
    Vec2 viewportPos{0, 0};
    int live = 0;
    Subscriptions listening;

    friend class UnitDamageText;
};

}  // namespace Drovenix::UI
