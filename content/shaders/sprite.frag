#version 300 es
// Tint (renderer colour times base colour), then the state colour flash.
// With PLAIN_QUADS defined (a draw call none of whose quads is clipped or
// flashing) the clip test and the flash are left out: a pixel is one read.
// With WHITE_QUADS too (every corner's colour opaque white) so is the tint.
// With PAGES defined a call draws quads of up to four pictures, each quad
// reading the one its vPage names.
// The pictures are read highp: a mediump read goes through half floats,
// which software drawing's fast path for upright quads does not take. The
// coordinate is highp and the colour mediump so that the two keep slots of
// their own: that path reads each input from its own slot, and draws wrongly
// when the colour is packed into the coordinate's.
precision mediump float;

uniform highp sampler2D uTexture;
#ifdef PAGES
uniform highp sampler2D uTexture1;
uniform highp sampler2D uTexture2;
uniform highp sampler2D uTexture3;
in float vPage;
#endif

in highp vec2 vUv;
in mediump vec4 vColor;
#ifndef PLAIN_QUADS
in vec4 vStateColor;
in float vFlash;
in vec2 vPos;
in vec4 vClip;
#endif

out vec4 outColor;

vec4 Read(vec2 uv) {
#ifdef PAGES
    if (vPage > 2.5) return texture(uTexture3, uv);
    if (vPage > 1.5) return texture(uTexture2, uv);
    if (vPage > 0.5) return texture(uTexture1, uv);
#endif
    return texture(uTexture, uv);
}

void main() {
#if defined(WHITE_QUADS)
    outColor = Read(vUv);
#elif defined(PLAIN_QUADS)
    outColor = Read(vUv) * vColor;
#else
    if (vPos.x < vClip.x || vPos.y < vClip.y || vPos.x > vClip.z || vPos.y > vClip.w) discard;
    vec4 texel = Read(vUv) * vColor;
    texel.rgb = mix(texel.rgb, vStateColor.rgb, vFlash * 0.7);
    outColor = texel;
#endif
}
