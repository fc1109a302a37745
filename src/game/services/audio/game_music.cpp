#include "game/services/audio/game_music.h"

#include "engine/audio/audio.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "game/common/app_state.h"
#include "game/data/user/so_settings.h"
#include "game/run/game_manager.h"
#include "game/run/run_context.h"
#include "game/ui/run/popups/pause_popup.h"

namespace Drovenix::Audio {

namespace {
const bool registered = RegisterClasses<GameMusic>();
using Gameplay::GameManager;
}  // namespace

void GameMusic::GroundTrack::Describe(eng::Schema<GroundTrack>& schema) {
    schema.Field("groundTemplate", &GroundTrack::groundTemplate).Field("track", &GroundTrack::track);
}

void GameMusic::Describe(Schema<GameMusic>& schema) {
    schema.Field("settings", &GameMusic::settings)
        .Field("fadeDuration", &GameMusic::fadeDuration)
        .Field("tracks", &GameMusic::tracks);
}

void GameMusic::Awake() { audioSource = Get<AudioSource>(); }

// The stored volume goes to the mixer as decibels, as the settings keep it.
void GameMusic::Start() {
    if (!settings) return;
    HandleMuted(settings->Music().Muted() || Drovenix::AppState::Get().runSoundMuted.value_or(false));
}

// The run's own sound switch mutes on top of the settings.
void GameMusic::HandleMuted(bool muted) {
    const float volume = settings ? settings->Music().Volume() : 0.f;
    eng::Audio::Mixer().SetFloat("MusicVolume", muted ? AudioMixer::MutedDb : volume);
}

void GameMusic::OnEnable() {
    subscriptions += UI::PauseMenuPopup::OnMusicMuted.Subscribe(this, &GameMusic::HandleMuted);
    subscriptions += GameManager::OnGameStarted.Subscribe(this, &GameMusic::HandleGameStarted);
    subscriptions += GameManager::OnGameEnded.Subscribe(this, &GameMusic::HandleGameEnded);
    subscriptions += UI::PauseMenuPopup::OnExitToMenu.Subscribe(this, &GameMusic::HandleExitToMenu);
}

// Leaving from the pause menu ends the tune as the run's end does.
void GameMusic::HandleExitToMenu() {
    if (const GameManager* manager = Gameplay::RunContext::ManagerOf(*this))
        HandleGameEnded(Brackenspire::Data::EndGameData(manager->CurrentMap(), manager->Mode(),
                                                        Brackenspire::Data::GameOutcome::Interrupted, 0, 0));
}

void GameMusic::OnDisable() { subscriptions.Clear(); }

// A map's own theme is already the source's clip, put there by the run
// controller as it read the level; the grounds' tunes stand in for maps without one.
std::string GameMusic::TrackOfGround() const {
    const auto* map = Gameplay::RunContext::MapDataOf(*this);
    if (map && map->musicTheme.empty())
        for (const GroundTrack& entry : tracks)
            if (entry.groundTemplate && entry.groundTemplate == map->groundTemplate) return entry.track;
    return audioSource ? audioSource->ClipName() : std::string();
}

// A second start in one run, after the cards before play, starts the tune over.
void GameMusic::HandleGameStarted(const Brackenspire::Data::Map&) {
    AudioSource* source = audioSource.Get();
    if (!source) return;
    fade.Kill();
    if (const std::string track = TrackOfGround(); !track.empty() && track != source->ClipName())
        source->SetClipName(track);
    source->Play();
    if (!settings || settings->Music().Muted()) return;
    source->SetVolume(0);
    const float target = (settings->Music().Volume() + 80) / 80;
    Ref<AudioSource> held(source);
    fade = TweenTo<float>(
        this, [held] { return held ? held->Volume() : 0.0f; },
        [held](float volume) {
            if (held) held->SetVolume(volume);
        },
        target, fadeDuration);
}

void GameMusic::HandleGameEnded(const Brackenspire::Data::EndGameData&) {
    AudioSource* source = audioSource.Get();
    if (!source || !settings || settings->Music().Muted()) return;
    fade.Kill();
    Ref<AudioSource> held(source);
    fade = TweenTo<float>(
               this, [held] { return held ? held->Volume() : 0.0f; },
               [held](float volume) {
                   if (held) held->SetVolume(volume);
               },
               0.0f, fadeDuration)
               .OnComplete([held] {
                   if (held) held->Stop();
               });
}

}  // namespace Drovenix::Audio
