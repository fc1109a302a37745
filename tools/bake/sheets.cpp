/*
 * Turns a figure into one sprite, either a single still picture or a grid of animation frames.
 * Both paths scale the figure's settings to rendered pixels. The grid path also lays out the cells
 * and records the clips' frame ranges and speed.
 */
#include "sheets.h"

#include <algorithm>
#include <cmath>

namespace bake {

BakedSprite BakePlainSprite(const Figure& figure, const std::string& name) {
    BakedSprite sprite;
    sprite.name = name;
    sprite.image = figure.Render();
    const auto& settings = figure.Settings();
    sprite.pivot = settings.pivot;
    for (int i = 0; i < 4; ++i)
        sprite.border[i] = static_cast<int>(std::lround(settings.border[i] * figure.PixelsPerUnit()));
    sprite.ppu = settings.ppu * figure.PixelsPerUnit();
    return sprite;
}

BakedSprite BakeSheet(const Figure& figure, const ClipSet& clips, const std::string& name) {
    int frameWidth = figure.PixelWidth(), frameHeight = figure.PixelHeight();
    int cellWidth = frameWidth + 2 * kCellGutter, cellHeight = frameHeight + 2 * kCellGutter;
    int count = clips.FrameCount();
    // Close to square, so that the sheet packs well beside other sprites.
    int columns = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count) * cellHeight / cellWidth)));
    // Ten cells of 64 x 32 give ceil(sqrt(10 * 32 / 64)) = 3 columns, then (10 + 2) / 3 = 4 rows,
    // a sheet of 192 x 128. The clamp needs count to be at least 1.
    columns = std::clamp(columns, 1, count);
    int rows = (count + columns - 1) / columns;

    BakedSprite sheet;
    sheet.name = name;
    sheet.image = Image(columns * cellWidth, rows * cellHeight);
    int frame = 0;
    for (const auto& clip : clips.clips) {
        // frame is not reset between clips, so their cells follow on.
        for (int i = 0; i < clip.frames; ++i, ++frame) {
            Image picture = figure.Render(clips.EditsAt(clip, ClipSet::FrameTime(clip, i), figure));
            int x = (frame % columns) * cellWidth + kCellGutter, y = (frame / columns) * cellHeight + kCellGutter;
            Blit(sheet.image, picture, x, y, 0);
        }
    }
    const auto& settings = figure.Settings();
    // Moves the pivot from a fraction of the frame to one of the cell: 0.25 of a 60 pixel frame
    // becomes (2 + 15) / 64, about 0.266.
    sheet.pivot = {(kCellGutter + settings.pivot[0] * frameWidth) / cellWidth,
                   (kCellGutter + settings.pivot[1] * frameHeight) / cellHeight};
    sheet.ppu = settings.ppu * figure.PixelsPerUnit();
    sheet.cells = {columns, rows};
    sheet.clips = clips.FrameRanges();
    sheet.fps = clips.fps;
    return sheet;
}

}  // namespace bake
