#version 300 es
// The camera's cookie: clear within _BorderIN of the middle of its square and
// darkening to night by _BorderOUT, both as shares of the square's side.
precision mediump float;

uniform float _BorderIN;
uniform float _BorderOUT;

in vec2 vLocal;
in vec4 vColor;

out vec4 outColor;

void main() {
    float r = length(vLocal - vec2(0.5));
    float dark = smoothstep(_BorderIN, max(_BorderOUT, _BorderIN + 0.001), r);
    outColor = vec4(vColor.rgb * 0.08, vColor.a * dark * 0.9);
}
