#pragma once

#include "game/common/engine.h"

namespace eng {
class ScreenEffect;
}

namespace Drovenix::UI {

/// The dark-vision look over the run camera: a clear circle about the
/// survivor and the rest of the picture tinted, faded in when the run
/// starts. Its strength and tint come from the run's stat sheet, which
/// challenge modifiers change. One per run: a second destroys itself.
class ScreenPostProcess final : public Component {
public:
    static void Describe(Schema<ScreenPostProcess>& schema);
    /// The effect of the run `from` plays in; null outside one.
    static ScreenPostProcess* In(const Component& from);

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

    /// The run's effect: only it sets the material up and takes it away.
    bool Owns() const;

    bool started = false;  ///< Transitions wait for the stats read at the start.
};

}  // namespace Drovenix::UI
