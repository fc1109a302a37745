#pragma once

#include <string>

#include "engine/audio/audio_source.h"
#include "game/common/engine.h"

namespace Drovenix::UI {

/// Ends the crash-landing intro: fades its music out and goes on. A new
/// player arrives here from the login and goes on into the tutorial map;
/// replayed from the menu, the intro goes back to the menu.
class EndIntro final : public Component {
public:
    void LoadNextScene();
    bool Ending() const { return ending; }

    static void Describe(Schema<EndIntro>& schema);

private:
    Ref<AudioSource> music;
    float musicFade = 1;  ///< Seconds.
    std::string menuScene = "MainMenu";
    bool ending = false;
};

}  // namespace Drovenix::UI
