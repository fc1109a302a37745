#pragma once

#include <string>
#include <vector>

#include "engine/ui/pointer_handlers.h"
#include "engine/ui/ui_fwd.h"
#include "game/common/assets_fwd.h"
#include "game/common/engine.h"

namespace Drovenix::Data {
class SOLevelsUI;
}

namespace Drovenix::UI {

/// One chapter card of the selector: full size at the centre of the list,
/// shrinking toward either edge; a locked card is tinted and shows a lock.
class MapImage final : public Component {
public:
    void Setup(bool locked, float width);
    /// The area across which the card shrinks: the list's viewport.
    void SetViewport(eng::RectTransform* area) { viewport = area; }
    float Scale() const { return scale; }
    bool LockShown() const;

    static void Describe(Schema<MapImage>& schema);

private:
    void LateUpdate() override;

    Ref<eng::Image> mapImage;
    Color disabledColor = Color::Hex(0x55506e);
    Ref<SceneObject> lockIcon;
    Ref<eng::RectTransform> rectTransform;
    Ref<SceneObject> scalableContent;
    Ref<eng::RectTransform> viewport;
    Vec3 smallScale{0.75f, 0.75f, 1};
    float scale = 0;
};

/// The chapter selector: a horizontal list of every chapter that snaps to
/// one card at a time, says what the centred chapter is or what unlocks it,
/// and selects a playable one for the play button.
class MapSelector final : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    static inline Event<int> OnNewSelectedMap;

    void SelectMap();
    void Exit();
    void CenterOnMap(int index, bool animateScroll, bool animateHeader);
    int CenteredMap() const { return centeredMap; }
    void OnPointerDown(const PointerData& data) override;
    void OnPointerUp(const PointerData& data) override;
    /// Round to nearest, halves to the even neighbour.
    static int SnapIndex(float position, float step);

    static void Describe(Schema<MapSelector>& schema);

private:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void Release();
    void ShowMainMenuMap(int index);
    void HideHeader();
    void ShowHeader(bool animate);
    float Step() const;

    Brackenspire::Data::User::SOProgress* progress = nullptr;
    Drovenix::Data::SOLevelsUI* levelsInfo = nullptr;
    Ref<eng::Image> mainMenuMap;
    Ref<eng::Text> mainMenuMapName;
    Ref<eng::Text> mapName;
    Ref<eng::Text> unlockText;
    Ref<SceneObject> selectButton;
    Ref<SceneObject> header;
    std::vector<Ref<MapImage>> mapImages;
    Ref<eng::RectTransform> rectTransform;
    Ref<eng::RectTransform> content;
    Ref<eng::RectTransform> elementRect;
    Ref<eng::HorizontalLayoutGroup> horizontalLayout;
    Ref<eng::ScrollRect> scrollRect;
    float mapWidth = 600;
    Brackenspire::Data::SOText* levelRequirements = nullptr;
    Brackenspire::Data::SOText* comingSoon = nullptr;
    /// A release: the list slows to rest over this many seconds, or snaps at
    /// once when let go slower than `snapSpeed` units a second.
    float releaseSlowDown = 1;
    float snapSpeed = 5;
    bool touching = false;
    bool awaitingDragEnd = false;
    int centeredMap = 0;
    Tween tweener;
    Tween decelerationTweener;
    Subscription backKey;
};

}  // namespace Drovenix::UI
