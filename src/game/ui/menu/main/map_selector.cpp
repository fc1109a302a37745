/*
 * Runs a horizontal carousel of chapter cards that always comes to rest on one card, and stores
 * that card's chapter when the player selects it. Enabling sizes and locks the cards and centres
 * the stored chapter. A press then stops all motion, a release lets the list coast while its
 * deceleration rate is tweened to zero, and the frame update snaps to the nearest card. That rate
 * doubles as the signal between Release, Update and CenterOnMap: 1 means no snap is due. Each card
 * scales itself by its distance from the middle of the viewport.
 */
#include "game/ui/menu/main/map_selector.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/layout_group.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/view.h"
#include "engine/ui/widgets/image.h"
#include "engine/ui/widgets/scroll_rect.h"
#include "engine/ui/widgets/text.h"
#include "game/data/catalogues/so_levels_ui.h"
#include "game/data/so_text.h"
#include "game/data/user/so_progress.h"
#include "game/ui/kit/names.h"

namespace Drovenix::UI {

namespace {
const bool registered = RegisterClasses<MapImage, MapSelector>();
using Brackenspire::Chapters;

// Puts the index in place of each '0' character in the text: with index 3, "Clear 0" becomes
// "Clear 3". The result is built in a second string, so the zero in an index such as 10 is not
// replaced again. A text passed here can't contain a zero meant literally.
std::string ReplaceZeros(std::string text, int index) {
    const std::string value = std::to_string(index);
    std::string out;
    for (char c : text) {
        if (c == '0')
            out += value;
        else
            out += c;
    }
    return out;
}
}  // namespace

void MapImage::Describe(Schema<MapImage>& schema) {
    // The viewport is not listed because the selector hands it to each card in OnEnable; until
    // then LateUpdate returns early.
    schema.Field("mapImage", &MapImage::mapImage)
        .Field("disabledColor", &MapImage::disabledColor)
        .Field("lockIcon", &MapImage::lockIcon)
        .Field("rectTransform", &MapImage::rectTransform)
        .Field("scalableContent", &MapImage::scalableContent)
        .Field("smallScale", &MapImage::smallScale);
}

void MapImage::Setup(bool locked, float width) {
    if (eng::RectTransform* rect = rectTransform.Get()) rect->SetSize(0, width);
    if (!locked) return;
    if (eng::Image* picture = mapImage.Get()) picture->color = disabledColor;
    SetActiveIfThere(lockIcon, true);
}

bool MapImage::LockShown() const {
    const SceneObject* lock = lockIcon.Get();
    return lock && lock->ActiveSelf();
}

// Distances are measured across the list's viewport, which spans the screen.
void MapImage::LateUpdate() {
    eng::RectTransform* rect = rectTransform.Get();
    eng::RectTransform* view = viewport.Get();
    SceneObject* scaled = scalableContent.Get();
    if (!rect || !view || !scaled) return;
    const Rect area = view->WorldRect();
    const Rect card = rect->WorldRect();
    const float width = area.width;
    // The card's centre measured from the viewport's left edge, so 0 is the left edge and width
    // the right one.
    const float x = card.Center().x - area.x;
    const float half = std::floor(width / 2);
    const Vec3 one{1, 1, 1};
    float t = 0;
    // The scale climbs from smallScale at the left edge to 1 in the middle and falls back to
    // smallScale at the right edge. With a width of 1000 and a smallScale of 0.8, x = 250 and x =
    // 750 both give t = 0.5 and a scale of 0.9. Clamp01 keeps cards beyond the edges at
    // smallScale, and the zero tests avoid a division by zero while the viewport has no width.
    if (x < half) {
        t = half == 0 ? 0 : Clamp01(x / half);
        scaled->SetLocalScale(smallScale + (one - smallScale) * t);
    } else {
        t = width == half ? 0 : Clamp01((x - half) / (width - half));
        scaled->SetLocalScale(one + (smallScale - one) * t);
    }
    scale = t;
}

void MapSelector::Describe(Schema<MapSelector>& schema) {
    schema.Field("progress", &MapSelector::progress)
        .Field("levelsInfo", &MapSelector::levelsInfo)
        .Field("mainMenuMap", &MapSelector::mainMenuMap)
        .Field("mainMenuMapName", &MapSelector::mainMenuMapName)
        .Field("mapName", &MapSelector::mapName)
        .Field("unlockText", &MapSelector::unlockText)
        .Field("selectButton", &MapSelector::selectButton)
        .Field("header", &MapSelector::header)
        .Field("mapImages", &MapSelector::mapImages)
        .Field("rectTransform", &MapSelector::rectTransform)
        .Field("content", &MapSelector::content)
        .Field("elementRect", &MapSelector::elementRect)
        .Field("horizontalLayout", &MapSelector::horizontalLayout)
        .Field("scrollRect", &MapSelector::scrollRect)
        .Field("mapWidth", &MapSelector::mapWidth)
        .Field("releaseSlowDown", &MapSelector::releaseSlowDown)
        .Field("snapSpeed", &MapSelector::snapSpeed)
        .Field("levelRequirements", &MapSelector::levelRequirements)
        .Field("comingSoon", &MapSelector::comingSoon)
        .Method("SelectMap", &MapSelector::SelectMap)
        .Method("Exit", &MapSelector::Exit);
}

// Rounds to the nearest card. The list moves left as the index grows, so positions are normally
// negative and callers take the absolute value: -740 with a step of 300 gives -2.47, then -2, then
// card 2. In the default rounding mode an exact half goes to the even card. A step of zero or less
// gives card 0 instead of dividing by it.
int MapSelector::SnapIndex(float position, float step) {
    if (step <= 0) return 0;
    return static_cast<int>(std::nearbyint(position / step));
}

// The distance between the centres of neighbouring cards. CenterOnMap and SnapIndex must share it,
// or the list would come to rest between cards.
float MapSelector::Step() const {
    const eng::HorizontalLayoutGroup* layout = horizontalLayout.Get();
    return mapWidth + (layout ? layout->spacing : 0);
}

// The back key leaves the selector as its Back button does.
void MapSelector::Awake() {
    if (eng::View* view = GetInParent<eng::View>()) backKey = view->OnBack.Subscribe(this, &MapSelector::Exit);
}

void MapSelector::OnEnable() {
    // The card width has to be read first: the padding, the card setup and Step all use it.
    if (eng::RectTransform* element = elementRect.Get()) mapWidth = element->Size().x;
    if (eng::HorizontalLayoutGroup* layout = horizontalLayout.Get()) {
        const float width = rectTransform.Get() ? rectTransform->Size().x : 0;
        // This padding lets the first and last cards reach the middle, and puts card 0 there when
        // the list's x is 0. A 1080 wide view with 600 wide cards gets 540 - 300 = 240 on each
        // side.
        const float side = std::trunc(width / 2 - mapWidth / 2);
        layout->padding.left = layout->padding.right = side;
    }
    const int last = progress ? static_cast<int>(progress->Chapter()) : -1;
    for (std::size_t i = 0; i < mapImages.size(); ++i)
        if (MapImage* card = mapImages[i].Get()) {
            // Cards up to one past Chapter() stay unlocked: a value of 1 leaves cards 0, 1 and 2
            // open. Without progress, last is -1 and only card 0 is open.
            card->Setup(static_cast<int>(i) > last + 1, mapWidth);
            card->SetViewport(rectTransform.Get());
        }
    // The rebuild applies the new widths and padding now, before CenterOnMap places the list in
    // the same call.
    if (eng::RectTransform* list = content.Get()) LayoutRebuilder::RebuildNow(*list);
    centeredMap = progress ? static_cast<int>(progress->SelectedChapter()) : 0;
    if (levelsInfo && centeredMap < levelsInfo->LevelCount()) ShowMainMenuMap(centeredMap);
    CenterOnMap(centeredMap, false, false);
    // The header and button start at zero scale so that the delayed ShowHeader can grow them into
    // view.
    if (SceneObject* block = header.Get()) block->SetLocalScale(0);
    if (SceneObject* select = selectButton.Get()) select->SetLocalScale(0);
    if (eng::Text* unlock = unlockText.Get()) unlock->Object().SetActive(false);
    DelayedCall(this, 0.1, [this] { ShowHeader(true); });
}

void MapSelector::ShowHeader(bool animate) {
    SceneObject* block = header.Get();
    SceneObject* select = selectButton.Get();
    if (select) ScaleTo(*select, 1, 0.1f);
    // The line under the title appears only after the header has finished growing, or at once when
    // there is no header or no animation.
    auto reveal = [this] {
        if (eng::Text* unlock = unlockText.Get()) unlock->Object().SetActive(true);
    };
    if (block && animate)
        ScaleTo(*block, 1, 0.1f).OnComplete(reveal);
    else
        reveal();
}

void MapSelector::HideHeader() {
    if (SceneObject* block = header.Get()) ScaleTo(*block, 0, 0.1f);
    if (SceneObject* select = selectButton.Get()) ScaleTo(*select, 0, 0.1f);
    if (eng::Text* unlock = unlockText.Get()) unlock->Object().SetActive(false);
}

void MapSelector::ShowMainMenuMap(int index) {
    // An index outside the level list leaves the main menu's picture and title as they were.
    if (!levelsInfo || index < 0 || index >= levelsInfo->LevelCount()) return;
    const auto info = (*levelsInfo)[index];
    if (eng::Image* picture = mainMenuMap.Get()) picture->sprite = info.Image;
    if (eng::Text* title = mainMenuMapName.Get()) title->SetText(info.ToString());
}

void MapSelector::CenterOnMap(int index, bool animateScroll, bool animateHeader) {
    // A rate of 1 fails both of Update's snap conditions, so the snap that led here is not started
    // again on the next frame.
    if (eng::ScrollRect* scroll = scrollRect.Get()) scroll->decelerationRate = 1;
    centeredMap = index;
    const int count = levelsInfo ? levelsInfo->LevelCount() : 0;
    const int completed = progress ? progress->ChapterNumber() : 0;
    // The select button follows ChapterNumber(), while the card's lock in OnEnable follows
    // Chapter(), so a change to either rule needs a look at the other. With a chapter number of 2
    // and five levels, indices 0 to 2 are playable, 3 and 4 show the requirement text, and 5 or
    // more shows the coming soon text.
    const bool playable = completed >= index && index < count;
    SetActiveIfThere(selectButton, playable);
    eng::Text* unlock = unlockText.Get();
    if (index < count) {
        const auto info = (*levelsInfo)[index];
        if (eng::Text* title = mapName.Get()) title->SetText(info.ToString());
        if (unlock) unlock->SetText(playable ? info.Description() : ReplaceZeros(SOText::Of(levelRequirements), index));
    } else if (unlock) {
        unlock->SetText(SOText::Of(comingSoon));
    }
    // The title and the line under it come back after every snap, so a
    // locked chapter still says what it is and what opens it.
    if (animateHeader) {
        if (unlock) unlock->Object().SetActive(false);
        ShowHeader(true);
    }
    eng::RectTransform* list = content.Get();
    if (!list) return;
    // Card 2 with a step of 640 puts the list at x = -1280; its height is kept.
    const Vec2 target{-Step() * static_cast<float>(index), list->anchoredPosition.y};
    // An earlier scroll must end before either branch, or it would go on writing its own position
    // over the new one.
    tweener.Kill();
    if (!animateScroll) {
        list->anchoredPosition = target;
        return;
    }
    // The tween holds a Ref and tests it on each use, since the list may be gone before the 0.3
    // seconds are over.
    Ref<eng::RectTransform> moved(list);
    tweener = TweenTo<Vec2>(
                  this, [moved] { return moved ? moved->anchoredPosition : Vec2{}; },
                  [moved](Vec2 at) {
                      if (moved) moved->anchoredPosition = at;
                  },
                  target, 0.3f)
                  .OnComplete([this] {
                      if (eng::ScrollRect* scroll = scrollRect.Get()) scroll->SetVelocity({0, 0});
                  });
}

void MapSelector::Update() {
    eng::ScrollRect* scroll = scrollRect.Get();
    eng::RectTransform* list = content.Get();
    if (!scroll || !list) return;
    // Finishes a release that OnPointerUp put off because the press had become a drag.
    if (awaitingDragEnd && !scroll->Dragging()) {
        awaitingDragEnd = false;
        Release();
    }
    // The snap is judged before a stopped list gets its full rate back: the
    // fade's last step and the list's stop land in the same frame.
    const Vec2 velocity = scroll->Velocity();
    // Read after Release, which may already have snapped and set the rate back to 1; an older
    // value could snap twice in one frame.
    const float rate = scroll->decelerationRate;
    const float position = scroll->HorizontalNormalizedPosition();
    const bool atEnd = position == 0 || position == 1;
    // Snaps when the slow-down has reached zero, or has begun and the list is already at an end,
    // where waiting for the rest would gain nothing. While a finger is down neither case counts.
    if (!touching && (rate == 0 || (rate < 1 && atEnd))) {
        decelerationTweener.Kill();
        CenterOnMap(std::abs(SnapIndex(list->anchoredPosition.x, Step())), true, true);
        return;
    }
    if (velocity.x * velocity.x + velocity.y * velocity.y < 1e-10f) scroll->decelerationRate = 1;
}

// The finger takes over the list: both tweens are stopped, the speed is cleared and the header is
// hidden until the next snap brings it back.
void MapSelector::OnPointerDown(const PointerData&) {
    touching = true;
    awaitingDragEnd = false;
    tweener.Kill();
    decelerationTweener.Kill();
    if (eng::ScrollRect* scroll = scrollRect.Get()) {
        scroll->decelerationRate = 1;
        scroll->SetVelocity({0, 0});
    }
    HideHeader();
}

// A press that turns into a drag is cancelled as it begins; the finger is
// lifted when the list's drag ends.
void MapSelector::OnPointerUp(const PointerData& data) {
    if (data.cancelled) {
        // touching stays true here, so Update can't snap the list while it is still being dragged.
        awaitingDragEnd = true;
        return;
    }
    Release();
}

// A released list coasts and slows to rest over a second; the frame update
// snaps it once it has stopped or reached an end. A list let go at a crawl
// snaps at once.
void MapSelector::Release() {
    touching = false;
    eng::ScrollRect* scroll = scrollRect.Get();
    eng::RectTransform* list = content.Get();
    if (!scroll || !list) return;
    decelerationTweener.Kill();
    Ref<eng::ScrollRect> held(scroll);
    // The rate falls from its current value to 0 over releaseSlowDown, and Update takes the zero
    // as the sign to snap.
    decelerationTweener = TweenTo<float>(
        this, [held] { return held ? held->decelerationRate : 0.f; },
        [held](float rate) {
            if (held) held->decelerationRate = rate;
        },
        0.f, releaseSlowDown);
    const Vec2 velocity = scroll->Velocity();
    if (std::hypot(velocity.x, velocity.y) < snapSpeed)
        CenterOnMap(std::abs(SnapIndex(list->anchoredPosition.x, Step())), true, true);
}

void MapSelector::SelectMap() {
    // No lock check is made here; CenterOnMap keeps the select button inactive for chapters that
    // can't be played. The choice is stored before the event is raised, so listeners that read the
    // progress find the new chapter.
    if (progress) progress->SetSelectedChapter(static_cast<Chapters>(centeredMap));
    ShowMainMenuMap(centeredMap);
    OnNewSelectedMap(centeredMap);
    Views::Raise("ToMain");
}

// Leaves without storing the centred card, so the next OnEnable starts again from the selected
// chapter.
void MapSelector::Exit() { Views::Raise("ToMain"); }

}  // namespace Drovenix::UI
