#include "game/ui/menu/scene_loader.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/render/texture.h"
#include "game/run/tables/so_levels_data.h"

namespace Drovenix::UI {

namespace {
const bool registered = RegisterClasses<SceneLoader, SceneLink>();
}

void SceneLoader::Describe(Schema<SceneLoader>& schema) {
    schema.Field("canvas", &SceneLoader::canvas)
        .Field("explanation", &SceneLoader::explanation)
        .Field("progressText", &SceneLoader::progressText)
        .Field("bar", &SceneLoader::bar)
        .Field("fadeTime", &SceneLoader::fadeTime)
        .Field("pictureWait", &SceneLoader::pictureWait)
        .Field("levelsScene", &SceneLoader::levelsScene)
        .Field("mapsData", &SceneLoader::mapsData);
}

void SceneLoader::Awake() {
    if (!KeepFirst()) return;
    Runtime::MarkPersistent(Object());
    if (CanvasGroup* group = canvas.Get()) {
        group->alpha = 0;
        group->interactable = false;
        group->blocksRaycasts = false;
    }
}

void SceneLoader::FadeTo(float alpha, std::function<void()> then) {
    fade.Kill();
    CanvasGroup* group = canvas.Get();
    // `fadeTime` is the whole way between hidden and shown: a screen part of
    // the way there goes the rest in its share of it, and one already there
    // goes on at once.
    const float share = group ? std::abs(alpha - group->alpha) : 0;
    if (share <= 0 || fadeTime <= 0) {
        if (group) group->alpha = alpha;
        if (then) then();
        return;
    }
    fade = TweenTo<float>(
        this, [group] { return group->alpha; }, [group](float value) { group->alpha = value; }, alpha,
        fadeTime * share);
    if (then) fade.OnComplete(std::move(then));
}

void SceneLoader::Open(bool atOnce, std::function<void()> then) {
    ++opened;
    ShowGauge(true);
    ShowProgress(0);
    if (CanvasGroup* group = canvas.Get()) {
        group->interactable = true;
        group->blocksRaycasts = true;
        if (atOnce) {
            fade.Kill();
            group->alpha = 1;
        }
    }
    FadeTo(1, std::move(then));
}

void SceneLoader::LoadScene(const std::string& sceneName, bool atOnce) {
    sceneToLoad = sceneName;
    Open(atOnce, [this] { StartRoutine(Loading()); });
}

void SceneLoader::LoadMap(Brackenspire::Data::MapType type, int chapter) {
    if (mapsData) mapsData->SetMap(type, static_cast<Brackenspire::Chapters>(chapter));
    LoadScene(levelsScene);
}

Routine SceneLoader::Loading() {
    // The scene's own name: a later request sets `sceneToLoad` anew.
    const std::string scene = sceneToLoad;
    const std::uint64_t openedForIt = opened;
    if (Text* line = explanation.Get()) line->SetText("");
    LogDebug(fmt::format("Scene {} loading", scene));
    std::shared_ptr<SceneLoad> load = Runtime::LoadScene(scene);
    while (!load->done) {
        if (opened == openedForIt) ShowProgress(load->progress);
        co_await NextFrame{};
    }
    LogDebug(fmt::format("Scene {} loaded", scene));
    eng::Texture::SceneChanged();
    if (opened == openedForIt) ShowProgress(1);
    co_await PicturesRead(scene);
    OnSceneLoaded(scene);
    // The new scene asked for the screen again as it started (the login's
    // first step shows its busy line at once): the screen is that caller's
    // now, and fading it out would bare the scene while the caller works.
    if (opened != openedForIt) co_return;
    if (Text* percent = progressText.Get()) percent->SetText("100%");
    if (Image* fill = bar.Get()) fill->SetFillAmount(1);
    CloseLoadScreen();
}

Routine SceneLoader::PicturesRead(std::string scene) {
    // Pictures read in the background draw nothing until they are in: the
    // screen stays until the new scene's first frames have everything they
    // drew (the menu's pages come back from disk after a run), or until
    // `pictureWait` has passed, so a slow disk cannot hold it for ever.
    if (!eng::Texture::ReadingInBackground()) co_return;
    const std::uint64_t loadedAt = eng::Texture::FramesDrawn();
    const double giveUp = Runtime::Now() + pictureWait;
    while (Runtime::Now() < giveUp && (eng::Texture::FramesDrawn() < loadedAt + 2 || eng::Texture::ReadsPending() > 0))
        co_await NextFrame{};
    LogDebug(fmt::format("Scene {} pictures in after {:.2f} s", scene, Runtime::Now() - (giveUp - pictureWait)));
}

void SceneLoader::ShowLoading(const std::string& reason) {
    Open(false, {});
    if (Text* line = explanation.Get()) line->SetText(reason);
}

void SceneLoader::CancelLoading() {
    FadeTo(0, [this] {
        if (CanvasGroup* group = canvas.Get()) {
            group->interactable = false;
            group->blocksRaycasts = false;
        }
    });
}

void SceneLoader::CloseLoadScreen() {
    if (CanvasGroup* group = canvas.Get()) {
        group->interactable = false;
        group->blocksRaycasts = false;
    }
    // The bar and its percentage go at once, so that they do not fade over
    // what the new scene shows first (the tutorial's drag hint).
    ShowGauge(false);
    FadeTo(0, {});
}

void SceneLoader::ShowGauge(bool shown) {
    if (Image* fill = bar.Get())
        if (SceneObject* track = fill->Object().Parent(); track && track != &Object()) track->SetActive(shown);
    if (Text* percent = progressText.Get()) percent->Object().SetActive(shown);
}

void SceneLoader::ShowProgress(float progress) {
    progress = Clamp01(progress);
    if (Image* fill = bar.Get()) fill->SetFillAmount(progress);
    if (Text* percent = progressText.Get()) percent->SetText(fmt::format("{}%", static_cast<int>(progress * 100)));
}

void SceneLink::Describe(Schema<SceneLink>& schema) {
    schema.Field("scene", &SceneLink::scene).Method("Go", &SceneLink::Go);
}

void SceneLink::Go() {
    if (SceneLoader* loader = SceneLoader::Instance())
        loader->LoadScene(scene);
    else
        Runtime::LoadScene(scene);
}

}  // namespace Drovenix::UI
