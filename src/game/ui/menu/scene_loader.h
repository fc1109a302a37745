#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/ui/canvas.h"
#include "engine/ui/widgets/image.h"
#include "engine/ui/widgets/text.h"
#include "game/common/assets_fwd.h"
#include "game/common/engine.h"
#include "game/common/singleton.h"
#include "game/data/records/map.h"
#include "game/run/run_screens.h"

namespace Drovenix::UI {

/// The one loading screen of the program, kept across scene changes: it
/// fades in over the current scene, loads the next with a progress bar and
/// fades out over the new one. The login uses it as a busy overlay with a
/// reason line and the progress of its steps.
class SceneLoader final : public SceneInstanceOf<SceneLoader>, public Gameplay::LoadingScreen {
public:
    Event<const std::string&> OnSceneLoaded;

    /// Opens the screen and loads the scene once it is shown. `atOnce` shows
    /// it without a fade-in, for a scene that has already faded to the
    /// screen's own colour.
    void LoadScene(const std::string& sceneName, bool atOnce = false) override;
    /// Puts the map in the level data and loads the run scene.
    void LoadMap(Brackenspire::Data::MapType type, int chapter = -1);
    void ShowLoading(const std::string& reason);
    void CancelLoading();
    void CloseLoadScreen();
    void ShowProgress(float progress);
    /// The progress bar and its percentage, hidden as the screen fades out.
    void ShowGauge(bool shown);

    bool Busy() const { return canvas.Get() && canvas->alpha > 0; }

    static void Describe(Schema<SceneLoader>& schema);

private:
    void Awake() override;
    void Open(bool atOnce, std::function<void()> then);
    void FadeTo(float alpha, std::function<void()> then);
    Routine Loading();
    Routine PicturesRead(std::string scene);

    Ref<CanvasGroup> canvas;
    Ref<Text> explanation;
    Ref<Text> progressText;
    Ref<Image> bar;
    float fadeTime = 0.3f;
    /// The longest the screen waits for the new scene's pictures, in seconds.
    float pictureWait = 2.5f;
    std::string sceneToLoad;
    /// Times the screen was asked for (a load, a busy line).
    std::uint64_t opened = 0;
    std::string levelsScene = "Levels";
    /// Where the chosen map is recorded for the run scene.
    Gameplay::SOLevelsData* mapsData = nullptr;
    Tween fade;
};

/// A control that goes to a named scene through the loading screen.
class SceneLink final : public Component {
public:
    void Go();
    static void Describe(Schema<SceneLink>& schema);

private:
    std::string scene;
};

}  // namespace Drovenix::UI
