#pragma once

#include <string>
#include <vector>

#include "game/common/engine.h"
#include "game/data/records/gear_types.h"

namespace eng {
class Text;
}

namespace Drovenix::Gameplay {
class Character;
}

namespace Drovenix::UI {

/// One floating number: it grows in, drifts up on the game clock, then
/// shrinks, fades and removes itself. Paused game time holds it in place.
class UnitDamageText final : public Component {
public:
    static void Describe(Schema<UnitDamageText>& schema);

    /// The damage as shown: rounded half to even, at least 1, and past
    /// 9999 in thousands with one decimal ("12.3K").
    static std::string DamageText(float value);

    void Setup(float value, float time, Color color);
    void Setup(const std::string& shown, float time, Color color);

    Ref<eng::Text> text;
    float textSpeed = 1;  ///< Units a second.
    float fadeDuration = 0.25f;
    float scaleInitDuration = 0.375f;
    float scaleFinalDuration = 0.25f;
    float textTime = 2;  ///< Game seconds before it vanishes.

private:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    Routine Remove();

    float startTime = 0;
    bool toDestroy = false;
    bool counted = false;
    float verticalDirection = 0;
};

/// Creates the damage numbers over enemies hit on screen, coloured by the
/// level's damage table, and the dodge word over the player; at most
/// `maxCount` numbers live at once.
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
    std::string dodged = "Dodged!";
    std::vector<DamageColor> colors;

private:
    void OnEnable() override;
    void OnDisable() override;
    void HandleCharacterDamaged(Gameplay::Character& character, float damage, int criticType,
                                Brackenspire::WeaponType weapon);
    void HandleDodge();
    UnitDamageText* Make(Vec2 at);
};

}  // namespace Drovenix::UI
