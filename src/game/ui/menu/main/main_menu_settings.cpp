/*
 * Shows the player's stored sound, vibration and joystick choices on the popup's switches when it
 * starts, and turns later switch changes into static events. The handlers read the switch itself,
 * so an event carries the state on screen rather than the stored one. Links, the intro replay and
 * account deletion are passed on to the platform, the scene loader and a confirmation question.
 */
#include "game/ui/menu/main/main_menu_settings.h"

#include <fmt/core.h>

#include "engine/ui/popup.h"
#include "engine/ui/widgets/text.h"
#include "game/backend/content/so_vantorel_version_checker.h"
#include "game/backend/so_vantorel_player.h"
#include "game/data/so_text.h"
#include "game/data/user/so_settings.h"
#include "game/data/user/so_user_data.h"
#include "game/ui/kit/names.h"
#include "game/ui/menu/main/widgets.h"
#include "game/ui/menu/scene_loader.h"
#include "platform/device_services.h"

namespace Drovenix::UI {

namespace {
const bool registered = RegisterClasses<MainMenuSettings, SettingsButton>();

// A missing toggle reads as off, so MuteFX without its toggle announces muted, and UpdateVibration
// announces false.
bool On(const Ref<UIToggle>& toggle) { return toggle && toggle->IsON(); }
}  // namespace

void MainMenuSettings::Describe(Schema<MainMenuSettings>& schema) {
    schema.Field("player", &MainMenuSettings::player)
        .Field("sfxToggle", &MainMenuSettings::sfxToggle)
        .Field("musicToggle", &MainMenuSettings::musicToggle)
        .Field("vibrationToggle", &MainMenuSettings::vibrationToggle)
        .Field("joystickToggle", &MainMenuSettings::joystickToggle)
        .Field("versionText", &MainMenuSettings::versionText)
        .Field("creditsLink", &MainMenuSettings::creditsLink)
        .Field("privacyPolicyLink", &MainMenuSettings::privacyPolicyLink)
        .Field("introScene", &MainMenuSettings::introScene)
        .Field("version", &MainMenuSettings::version)
        .Field("loading", &MainMenuSettings::loading)
        .Field("deletePlayer", &MainMenuSettings::deletePlayer)
        .Method("MuteFX", &MainMenuSettings::MuteFX)
        .Method("MuteMusic", &MainMenuSettings::MuteMusic)
        .Method("UpdateVibration", &MainMenuSettings::UpdateVibration)
        .Method("UpdateJoystick", &MainMenuSettings::UpdateJoystick)
        .Method("OpenTerms", &MainMenuSettings::OpenTerms)
        .Method("OpenPrivacy", &MainMenuSettings::OpenPrivacy)
        .Method("PlayIntro", &MainMenuSettings::PlayIntro)
        .Method("DeletePlayer", &MainMenuSettings::DeletePlayer);
}

void MainMenuSettings::Start() {
    if (player) {
        const auto& settings = player->Data().Settings();
        // The profile stores "muted" while the switch shows "sound on", so the two sound values
        // are inverted here and again in MuteFX and MuteMusic. Vibration and joystick pass
        // straight through.
        if (UIToggle* toggle = sfxToggle.Get()) toggle->SetIsON(!settings.FX().Muted());
        if (UIToggle* toggle = musicToggle.Get()) toggle->SetIsON(!settings.Music().Muted());
        if (UIToggle* toggle = vibrationToggle.Get()) toggle->SetIsON(settings.Vibration());
        if (UIToggle* toggle = joystickToggle.Get()) toggle->SetIsON(settings.Joystick());
    }
    // Outside the player check, so the version is shown even without a player. The text has the
    // form "label: version".
    if (eng::Text* label = versionText.Get())
        label->SetText(fmt::format("{}: {}", SOText::Of(version),
                                   Brackenspire::Vantorel::SOVantorelVersionChecker::ApplicationVersion()));
}

void MainMenuSettings::MuteFX() { OnFXMuted(!On(sfxToggle)); }
void MainMenuSettings::MuteMusic() { OnMusicMuted(!On(musicToggle)); }
void MainMenuSettings::UpdateVibration() { OnVibrationUpdated(On(vibrationToggle)); }
void MainMenuSettings::UpdateJoystick() { OnJoystickUpdated(On(joystickToggle)); }
// The terms address is the one held in creditsLink.
void MainMenuSettings::OpenTerms() { Platform::DeviceServices::OpenLink(creditsLink); }
void MainMenuSettings::OpenPrivacy() { Platform::DeviceServices::OpenLink(privacyPolicyLink); }

void MainMenuSettings::PlayIntro() {
    SceneLoader* loader = SceneLoader::Instance();
    if (!loader) return;
    // The loading screen goes up before the scene change is asked for. Without a loader the button
    // does nothing.
    loader->ShowLoading(SOText::Of(loading));
    loader->LoadScene(introScene);
}

void MainMenuSettings::DeletePlayer() {
    // The answer's callback holds the account pointer instead of this popup, so answering does not
    // depend on the popup's own fields. A null account makes the first answer do nothing.
    Brackenspire::Vantorel::SOVantorelPlayer* account = player;
    deletePlayer
        .Ask(
            [account] {
                if (account) account->Delete();
            },
            [] { OnDeletePlayerCancelled(); })
        .Show();
}

void SettingsButton::Describe(Schema<SettingsButton>& schema) {
    schema.Method("OpenSettings", &SettingsButton::OpenSettings);
}

// The popup is looked up by name, so this string must stay equal to the name it is registered
// under.
void SettingsButton::OpenSettings() { Popups::Get("MenuSettingsPopup").Show(); }

}  // namespace Drovenix::UI
