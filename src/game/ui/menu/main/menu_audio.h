#pragma once

#include <string>

#include "game/common/engine.h"
#include "game/ui/kit/forward.h"

namespace Drovenix::Audio {

/// The menu's music: starts a second after the menu opens, follows the
/// music switch and fades out when a run is launched.
class MenuMusic final : public Component {
public:
    static void Describe(Schema<MenuMusic>& schema);

private:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Apply();
    void OnMusicMuted(bool muted);
    void OnLevelLaunched();

    Brackenspire::Data::User::SOSettings* settings = nullptr;
    float fadeDuration = 1;
    Ref<eng::AudioSource> audioSource;
    Tween fade;
    Subscriptions listening;
};

/// The menu's effects: follows the sound switch, stores the vibration and
/// joystick switches, and plays the level-up and purchase sounds.
class MenuFX final : public Component {
public:
    static void Describe(Schema<MenuFX>& schema);

private:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Apply();

    Brackenspire::Vantorel::SOVantorelPlayer* userData = nullptr;
    Brackenspire::Vantorel::SOVantorelPurchaseManager* purchaseManager = nullptr;
    Ref<eng::AudioSource> audioSource;
    std::string userLevelUp;
    std::string itemEquiped;
    std::string productBuy;
    Subscriptions listening;
};

}  // namespace Drovenix::Audio
