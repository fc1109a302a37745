#pragma once

#include <string>

#include "game/common/engine.h"
#include "game/ui/kit/forward.h"

namespace Drovenix::UI {

/// The mark on a button that a video pays for: the video's picture, or the
/// plain one once the player has bought the removal of ads.
struct VideoMark {
    Ref<eng::Image> image;
    std::string adSprite;
    std::string noAdSprite;

    void Show(bool adsRemoved) const;
    static void Describe(Schema<VideoMark>& schema);
};

}  // namespace Drovenix::UI
