/*
 * Drives the menu's music and effects from stored settings and from events raised by other UI.
 * Both components follow one pattern: OnEnable gathers event subscriptions in a list, handlers
 * write the stored setting and then push it to the shared mixer through Apply, and OnDisable
 * clears the list. Launch events from several screens all lead to one fade that lowers the music
 * source and then stops it. The effect handlers also turn profile and purchase events into
 * one-shot clips.
 */
#include "game/ui/menu/main/menu_audio.h"

#include "engine/audio/audio.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "game/backend/so_vantorel_player.h"
#include "game/data/user/so_progress.h"
#include "game/data/user/so_settings.h"
#include "game/data/user/so_user_data.h"
#include "game/shop/so_vantorel_purchase_manager.h"
#include "game/ui/equipment/equipment_menu_controller.h"
#include "game/ui/events/challenges/challenge_cards.h"
#include "game/ui/events/challenges/daily_challenge.h"
#include "game/ui/menu/main/main_menu_settings.h"
#include "game/ui/menu/main/play_button.h"
#include "game/ui/menu/main/popups/pending_rewards_popup_launcher.h"

namespace Drovenix::Audio {

namespace {
const bool registered = RegisterClasses<MenuMusic, MenuFX>();
using UI::MainMenuSettings;
}  // namespace

void MenuMusic::Describe(Schema<MenuMusic>& schema) {
    schema.Field("settings", &MenuMusic::settings).Field("fadeDuration", &MenuMusic::fadeDuration);
}

void MenuMusic::Awake() {
    audioSource = Get<AudioSource>();
    Apply();
    // The source is looked up again when the delay ends, so one that has gone by then is skipped.
    DelayedCall(this, 1, [this] {
        if (AudioSource* source = audioSource.Get()) source->Play();
    });
}

// The stored volume goes to the mixer as decibels, as the run's music does.
void MenuMusic::Apply() {
    if (!settings) return;
    const auto& music = settings->Music();
    // Muting acts twice: the mixer gets its muted level in place of the stored volume, and the
    // source itself drops to 0. The stored volume is not touched, so unmuting brings it back.
    eng::Audio::Mixer().SetFloat("MusicVolume", music.Muted() ? AudioMixer::MutedDb : music.Volume());
    if (AudioSource* source = audioSource.Get()) source->SetVolume(music.Muted() ? 0.f : 1.f);
}

void MenuMusic::OnEnable() {
    listening += MainMenuSettings::OnMusicMuted.Subscribe(this, &MenuMusic::OnMusicMuted);
    listening += UI::PlayButton::OnLevelLaunched.Subscribe(this, &MenuMusic::OnLevelLaunched);
    listening += UI::PendingRewardsPopupLauncher::OnLevelLaunched.Subscribe(this, &MenuMusic::OnLevelLaunched);
    listening += UI::ChallengePopup::OnLevelLaunched.Subscribe(this, &MenuMusic::OnLevelLaunched);
    listening += UI::PlayDailyChallengeButton::OnLevelLaunched.Subscribe(this, &MenuMusic::OnLevelLaunched);
}

void MenuMusic::OnDisable() { listening.Clear(); }

void MenuMusic::OnMusicMuted(bool muted) {
    if (settings) settings->Music().Mute(muted);
    // A fade still running would go on writing the source's volume over the one Apply is about to
    // set.
    fade.Kill();
    Apply();
}

void MenuMusic::OnLevelLaunched() {
    AudioSource* source = audioSource.Get();
    if (!source) return;
    // The tween outlives this call, so its callbacks share a Ref and test it at each step instead
    // of keeping the raw pointer.
    Ref<AudioSource> held(source);
    fade = TweenTo<float>(
               this, [held] { return held ? held->Volume() : 0.f; },
               [held](float volume) {
                   if (held) held->SetVolume(volume);
               },
               0.f, fadeDuration)
               .OnComplete([held] {
                   if (held) held->Stop();
               });
}

void MenuFX::Describe(Schema<MenuFX>& schema) {
    schema.Field("userData", &MenuFX::userData)
        .Field("purchaseManager", &MenuFX::purchaseManager)
        .Field("audioSource", &MenuFX::audioSource)
        .Field("userLevelUp", &MenuFX::userLevelUp)
        .Field("itemEquiped", &MenuFX::itemEquiped)
        .Field("productBuy", &MenuFX::productBuy);
}

void MenuFX::Start() { Apply(); }

void MenuFX::Apply() {
    if (!userData) return;
    const auto& fx = userData->Data().Settings().FX();
    eng::Audio::Mixer().SetFloat("FXVolume", fx.Muted() ? AudioMixer::MutedDb : fx.Volume());
}

void MenuFX::OnEnable() {
    // The later handlers capture this lambda by copy, because the local one ends with OnEnable. A
    // clip without a name or a missing source plays nothing.
    auto play = [this](const std::string& clip) {
        if (AudioSource* source = audioSource.Get(); source && !clip.empty()) source->PlayOneShot(clip);
    };
    listening += MainMenuSettings::OnFXMuted.Subscribe([this](bool muted) {
        if (!userData) return;
        // The flag is stored first, since Apply reads it back from the settings.
        userData->Data().Settings().FX().Mute(muted);
        Apply();
    });
    listening += MainMenuSettings::OnVibrationUpdated.Subscribe([this](bool on) {
        if (userData) userData->Data().Settings().SetVibration(on);
    });
    listening += MainMenuSettings::OnJoystickUpdated.Subscribe([this](bool on) {
        if (userData) userData->Data().Settings().SetJoystick(on);
    });
    if (userData)
        listening +=
            userData->Data().Progress().OnLevelUpdated.Subscribe([this, play](int, auto&) { play(userLevelUp); });
    listening += UI::EquipmentMenuController::OnItemEquiped.Subscribe([this, play] { play(itemEquiped); });
    if (purchaseManager) {
        listening += purchaseManager->OnVirtualProductPurchased.Subscribe(
            [this, play](const auto&, const auto&, int, const auto&) { play(productBuy); });
        listening += purchaseManager->OnRealProductPurchased.Subscribe(
            [this, play](const auto&, const auto&, const auto&) { play(productBuy); });
    }
}

// Without this, the next OnEnable would subscribe a second time and each sound would play twice.
void MenuFX::OnDisable() { listening.Clear(); }

}  // namespace Drovenix::Audio
