#version 300 es
// The dark-vision look: a clear circle about the middle of the picture and
// the rest darkened towards _MainColor, as far as _Cutoff (0 off, 1 full).
// Positions are in screen units: the picture is _SizeX by _SizeY of them,
// the circle _Radius of them across, its edge fading over _Smooth. A white
// colour leaves the picture as it is.
precision mediump float;

uniform vec4 _MainColor;
uniform float _Cutoff;
uniform float _SizeX;
uniform float _SizeY;
uniform float _Radius;
uniform float _Smooth;

in vec2 vLocal;

out vec4 outColor;

void main() {
    vec2 p = (vLocal - vec2(0.5)) * vec2(_SizeX, _SizeY);
    float r = length(p);
    float outside = smoothstep(_Radius, _Radius + max(_Smooth, 0.001), r);
    float light = (_MainColor.r + _MainColor.g + _MainColor.b) / 3.0;
    float shade = clamp(_Cutoff, 0.0, 1.0) * outside * (1.0 - light) * _MainColor.a;
    outColor = vec4(_MainColor.rgb * light, shade);
}
