#pragma once

#include <string>
#include <vector>

#include "game/common/assets_fwd.h"
#include "game/common/engine.h"
#include "game/data/records/end_game_data.h"
#include "game/data/records/map.h"

namespace eng {
class AudioSource;
}

namespace Drovenix::Audio {

/// The music of a run: the ground's tune fades in when the run starts and
/// fades out and stops when it ends; the music mute setting goes to the mixer.
class GameMusic final : public Component {
public:
    /// The tune played over one ground.
    struct GroundTrack {
        Ref<SceneObject> groundTemplate;
        std::string track;
        static void Describe(eng::Schema<GroundTrack>& schema);
    };

    static void Describe(Schema<GameMusic>& schema);

    Brackenspire::Data::User::SOSettings* settings = nullptr;
    float fadeDuration = 1;  ///< Seconds.
    std::vector<GroundTrack> tracks;

private:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void HandleMuted(bool muted);
    void HandleGameStarted(const Brackenspire::Data::Map& map);
    void HandleGameEnded(const Brackenspire::Data::EndGameData& data);
    void HandleExitToMenu();
    /// The current map's ground tune, or the source's own clip.
    std::string TrackOfGround() const;

    Ref<AudioSource> audioSource;
    Tween fade;
    Subscriptions subscriptions;
};

}  // namespace Drovenix::Audio
