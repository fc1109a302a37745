#version 300 es
// Shared by every quad material. The per-quad values arrive as vertex data,
// so a crowd of sprites from one atlas is one draw call.
precision highp float;

layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec2 aOrigin;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 aSheet;      // frame or sheet in the texture: x, y, w, h (y down)
layout(location = 5) in vec4 aCells;      // cells across, down; first frame; last frame
layout(location = 6) in vec4 aTiming;     // seconds per frame; elapsed; state duration; state time
layout(location = 7) in vec4 aStateColor;
layout(location = 8) in vec2 aDeform;     // squash amount; aspect
layout(location = 9) in vec4 aClip;       // min x, min y, max x, max y
layout(location = 10) in float aPage;     // which of the call's pages the quad reads

uniform vec4 uView;  // min x, min y, max x, max y of the pass

out vec2 vUv;
out vec2 vLocal;
out vec4 vColor;
out vec4 vStateColor;
out float vFlash;
out vec2 vPos;
out vec4 vClip;
out float vPage;

float PickFrame() {
    float first = aCells.z;
    float last = aCells.w;
    if (aTiming.x <= 0.0) return first;
    float count = abs(last - first) + 1.0;
    // The small bias keeps exact multiples on one frame for every corner.
    float step = mod(floor(aTiming.y / aTiming.x + 1e-4), count);
    return last >= first ? first + step : first - step;
}

void main() {
    vec2 cells = max(aCells.xy, vec2(1.0));
    float frame = PickFrame();
    float column = mod(frame, cells.x);
    float row = floor(frame / cells.x);
    vec2 cell = aSheet.zw / cells;
    vUv = aSheet.xy + (vec2(column, row) + aUv) * cell;
    vLocal = aUv;

    // The squash flattens about the origin (the feet) and widens by the aspect.
    vec2 squash = vec2(1.0 + aDeform.x * aDeform.y, 1.0 - aDeform.x);
    vec2 p = aOrigin + (aPos - aOrigin) * squash;

    vColor = aColor;
    vStateColor = aStateColor;
    float duration = max(aTiming.z, 1e-4);
    float fade = 1.0 - clamp(aTiming.w / duration, 0.0, 1.0);
    // White is the resting state colour: it never flashes.
    float strength = 1.0 - min(aStateColor.r, min(aStateColor.g, aStateColor.b));
    vFlash = fade * strength * aStateColor.a;
    vPos = aPos;
    vClip = aClip;
    vPage = aPage;
    vec2 ndc = (p - uView.xy) / (uView.zw - uView.xy) * 2.0 - 1.0;
    gl_Position = vec4(ndc, 0.0, 1.0);
}
