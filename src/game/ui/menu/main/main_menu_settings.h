#pragma once

#include <string>
#include <vector>

#include "engine/ui/ui_fwd.h"
#include "game/common/assets_fwd.h"
#include "game/common/engine.h"
#include "game/ui/menu/generic_popup.h"

namespace Drovenix::UI {

class UIToggle;

/// "MenuSettingsPopup": the sound, music, vibration and joystick switches,
/// the version, the terms and privacy links, the intro replay and deleting
/// the account. It stores nothing: each switch is announced, and the menu's
/// sound players keep the change in the profile's settings.
class MainMenuSettings final : public Component {
public:
    static inline Event<bool> OnFXMuted;
    static inline Event<bool> OnMusicMuted;
    static inline Event<bool> OnVibrationUpdated;
    static inline Event<bool> OnJoystickUpdated;
    static inline Event<> OnDeletePlayerCancelled;

    void MuteFX();
    void MuteMusic();
    void UpdateVibration();
    void UpdateJoystick();
    void OpenTerms();
    void OpenPrivacy();
    void PlayIntro();
    void DeletePlayer();

    static void Describe(Schema<MainMenuSettings>& schema);

private:
    void Start() override;

    Brackenspire::Vantorel::SOVantorelPlayer* player = nullptr;
    Ref<UIToggle> sfxToggle;
    Ref<UIToggle> musicToggle;
    Ref<UIToggle> vibrationToggle;
    Ref<UIToggle> joystickToggle;
    Ref<eng::Text> versionText;
    std::string creditsLink;
    std::string privacyPolicyLink;
    std::string introScene = "Intro";
    Brackenspire::Data::SOText* version = nullptr;
    Brackenspire::Data::SOText* loading = nullptr;
    /// Deletes the account on its first answer.
    GenericQuestion deletePlayer;
};

/// Opens the settings popup.
class SettingsButton final : public Component {
public:
    void OpenSettings();
    static void Describe(Schema<SettingsButton>& schema);
};

}  // namespace Drovenix::UI
