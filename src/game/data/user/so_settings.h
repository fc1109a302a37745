#pragma once

#include "game/common/engine.h"

namespace Brackenspire::Data::User {

/// The player's settings; they travel with the profile to another device.
/// Every change is announced, also when the value stays the same.
class SOSettings final : public DataAsset {
public:
    /// Volume and mute of one sound channel.
    class Audio final {
    public:
        Event<bool> OnMuteChange;
        Event<float> OnVolumeChange;

        bool Muted() const { return muted; }
        float Volume() const { return volume; }
        void Mute(bool value);
        void SetVolume(float value);

        static void Describe(Schema<Audio>& schema);

    private:
        bool muted = false;
        float volume = 0.5f;
    };

    Event<bool> OnVibrationChange;
    Event<bool> OnJoystickChange;

    bool Vibration() const { return vibration; }
    bool Joystick() const { return joystick; }
    Audio& FX() { return *fx; }
    Audio& Music() { return *music; }
    const Audio& FX() const { return *fx; }
    const Audio& Music() const { return *music; }

    void SetVibration(bool value);
    void SetJoystick(bool value);
    /// New audio records: listeners of the old ones are no longer told.
    void Reset();

    static void Describe(Schema<SOSettings>& schema);

private:
    bool vibration = true;
    bool joystick = true;
    std::unique_ptr<Audio> fx = std::make_unique<Audio>();
    std::unique_ptr<Audio> music = std::make_unique<Audio>();
};

}  // namespace Brackenspire::Data::User
