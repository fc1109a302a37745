#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "engine/render/draw_list.h"

namespace eng {

enum class BlendMode { Alpha, Additive };

/// A shader with how it blends. Materials are found by name: "Sprite" (the
/// default), "Additive" (effects), "GreyOut" (disabled interface), and any
/// other name whose fragment shader lies in the shaders folder as the name
/// in snake case ("CircleWarFog" -> circle_war_fog.frag).
class Material final {
public:
    static const Material& Find(std::string_view name);
    static const Material& Sprite() { return Find("Sprite"); }

    const std::string& Name() const { return name_; }
    const std::string& VertexShader() const { return vertex_; }
    const std::string& FragmentShader() const { return fragment_; }
    BlendMode Blend() const { return blend_; }

    Material(std::string name, std::string vertex, std::string fragment, BlendMode blend);

private:
    std::string name_;
    std::string vertex_;
    std::string fragment_;
    BlendMode blend_;
};

/// The named values of one renderer's own material instance. The sprite
/// shader's values (`_Frame`, `_EndFrame`, `_FrameTime`, `_ElapsedTime`,
/// `_AtlasSize`, `_BaseColor`, `_StateColor`, `_StateDuration`,
/// `_StateTime`, `_Deformation`, `_DeformationAspect`) are carried per quad;
/// any other name is kept for uniforms.
class MaterialValues final {
public:
    void SetFloat(std::string_view name, float value);
    void SetColor(std::string_view name, Color value);
    void SetVector(std::string_view name, Vec4 value);
    float GetFloat(std::string_view name) const;
    Color GetColor(std::string_view name) const;
    Vec4 GetVector(std::string_view name) const;
    bool Has(std::string_view name) const;

    QuadValues quad;
    Color baseColor = Color::White();
    /// Values that are neither of the above, for the shader's uniforms.
    std::map<std::string, Vec4, std::less<>> extra;
};

}  // namespace eng
