#version 300 es
// Tint (renderer colour times base colour), then the state colour flash.
precision mediump float;

uniform sampler2D uTexture;

in vec2 vUv;
in vec2 vLocal;
in vec4 vColor;
in vec4 vStateColor;
in float vFlash;
in vec2 vPos;
in vec4 vClip;

out vec4 outColor;

void main() {
    if (vPos.x < vClip.x || vPos.y < vClip.y || vPos.x > vClip.z || vPos.y > vClip.w) discard;
    vec4 texel = texture(uTexture, vUv) * vColor;
    texel.rgb = mix(texel.rgb, vStateColor.rgb, vFlash * 0.7);
    outColor = texel;
}
