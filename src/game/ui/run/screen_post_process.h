#pragma once

#include "game/common/engine.h"

namespace eng {
class ScreenEffect;
}

namespace Drovenix::UI {

/// The dark-vision look over the run camera: a clear circle about the
/// survivor and the rest of the picture tinted, faded in when the run
/// starts. Its strength and tint come from the run's stat sheet, which
/// challenge modifiers change. One per scene.
class ScreenPostProcess final : public Component {
public:
    static void Describe(Schema<ScreenPostProcess>& schema);
    static ScreenPostProcess* Instance() { return instance.Get(); }
    static bool Ready() { return ready; }

    /// The screen effect's material.
    static constexpr const char* MaterialName = "DarkVision";

    void Show();
    void Hide();
    void SetColor(Color color);
    void SetCutoff(float cutoff);
    void SetRadius(float value);
    void SetSmooth(float value);
    Color GetColor() const;
    float GetCutoff() const;

    Color nightColor = Color::White();
    float radius = 0.5f;
    float smooth = 0.5f;
    float duration = 1;  ///< Seconds of a show or hide.

private:
    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;
    void ReadStats();
    Routine DoTransition(float seconds, float cutoff, Color color);
    eng::ScreenEffect& Effect() const;

    static inline Ref<ScreenPostProcess> instance;
    static inline bool ready = false;
};

}  // namespace Drovenix::UI
