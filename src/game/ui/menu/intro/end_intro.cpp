/*
 * Fades the intro's music to silence, then loads what comes next: the tutorial map when
 * tutorialNext is set and a SceneLoader exists, otherwise menuScene. Without a music source it
 * goes on at once.
 */
#include "game/ui/menu/intro/end_intro.h"
#include "game/common/app_state.h"

#include "game/ui/menu/scene_loader.h"

namespace Drovenix::UI {

namespace {
const bool registered = RegisterClasses<EndIntro>();
}

void EndIntro::Describe(Schema<EndIntro>& schema) {
    schema.Field("music", &EndIntro::music)
        .Field("musicFade", &EndIntro::musicFade)
        .Field("menuScene", &EndIntro::menuScene)
        .Method("LoadNextScene", &EndIntro::LoadNextScene);
}

void EndIntro::LoadNextScene() {
    // A repeated call must not start a second fade and a second load.
    if (ending) return;
    ending = true;
    auto goOn = [scene = menuScene] {
        SceneLoader* loader = SceneLoader::Instance();
        const bool tutorial = Drovenix::AppState::Get().tutorialNext;
        // Cleared as it is read, so that a later replay goes back to the menu.
        Drovenix::AppState::Get().tutorialNext = false;
        if (!loader)
            Runtime::LoadScene(scene);
        else if (tutorial)
            loader->LoadMap(Brackenspire::Data::MapType::Tutorial);
        else
            loader->LoadScene(scene);
    };
    AudioSource* source = music.Get();
    if (!source) {
        goOn();
        return;
    }
    // A Ref, since the source may be destroyed during the fade; the tween then reads zero and sets
    // nothing.
    Ref<AudioSource> fading(source);
    TweenTo<float>(
        this, [fading] { return fading ? fading->Volume() : 0.0f; },
        [fading](float volume) {
            if (fading) fading->SetVolume(volume);
        },
        0.0f, musicFade)
        .SetEase(Ease::Linear)
        .OnComplete(goOn);
}

}  // namespace Drovenix::UI
