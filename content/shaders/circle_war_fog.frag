#version 300 es
// Darkness over the whole picture except a soft circle about its centre.
// _CircleRadius is a fraction of the picture's width; _AspectRatio is
// height over width.
precision mediump float;

uniform float _CircleRadius;
uniform float _AspectRatio;
uniform vec4 _Color;

in vec2 vLocal;

out vec4 outColor;

void main() {
    vec2 d = vLocal - vec2(0.5);
    d.y *= _AspectRatio;
    float r = length(d);
    float edge = max(_CircleRadius * 0.15, 0.01);
    float dark = smoothstep(_CircleRadius - edge, _CircleRadius + edge, r);
    vec4 shade = _Color.a > 0.0 ? _Color : vec4(0.05, 0.03, 0.1, 0.92);
    outColor = vec4(shade.rgb, shade.a * dark);
}
