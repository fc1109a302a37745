/*
 * Switches the mark's image between adSprite and noAdSprite by whether ads are removed; with no
 * image set, Show does nothing.
 */
#include "game/ui/kit/video_mark.h"

#include "engine/ui/widgets/image.h"

namespace Drovenix::UI {

void VideoMark::Show(bool adsRemoved) const {
    if (eng::Image* shown = image.Get()) shown->sprite = adsRemoved ? noAdSprite : adSprite;
}

void VideoMark::Describe(Schema<VideoMark>& schema) {
    schema.Field("image", &VideoMark::image)
        .Field("adSprite", &VideoMark::adSprite)
        .Field("noAdSprite", &VideoMark::noAdSprite);
}

}  // namespace Drovenix::UI
