#version 300 es
// Disabled interface: the picture in grey, a little darker, keeping its alpha.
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
    float grey = dot(texel.rgb, vec3(0.299, 0.587, 0.114)) * 0.8;
    outColor = vec4(vec3(grey), texel.a);
}
