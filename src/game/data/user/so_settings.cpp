/*
 * Keeps the player's vibration, joystick and audio settings, announces changes made through the
 * setters and maps the values to and from the saved document. Setters store first and announce
 * second, so a listener that reads back sees the new value. Loading uses the schema's member
 * pointers rather than the setters.
 */
#include "game/data/user/so_settings.h"

namespace Brackenspire::Data::User {

namespace {
const bool registered = RegisterClasses<SOSettings>();

/// Reads into the record that is there, so its listeners stay attached.
struct AudioInPlace {
    using Held = std::unique_ptr<SOSettings::Audio>;
    static void Read(const JsonIn& in, Held& v, LoadContext& context) {
        // The record must already exist, which the member initialisers and `Reset` both ensure.
        Codec<SOSettings::Audio>::Read(in, *v, context);
    }
    static void Write(JsonOut out, const Held& v) { Codec<SOSettings::Audio>::Write(out, *v); }
    static void Copy(const Held& from, Held& to, const CopyContext& context) {
        Codec<SOSettings::Audio>::Copy(*from, *to, context);
    }
};
}  // namespace

void SOSettings::Audio::Mute(bool value) {
    muted = value;
    OnMuteChange(value);
}

void SOSettings::Audio::SetVolume(float value) {
    volume = value;
    OnVolumeChange(value);
}

void SOSettings::Audio::Describe(Schema<Audio>& schema) {
    schema.Field("Muted", &Audio::muted).Field("Volume", &Audio::volume);
}

void SOSettings::SetVibration(bool value) {
    vibration = value;
    OnVibrationChange(value);
}

void SOSettings::SetJoystick(bool value) {
    joystick = value;
    OnJoystickChange(value);
}

// Raises no event, so a view that is open during a reset has to read the values again.
void SOSettings::Reset() {
    vibration = true;
    joystick = true;
    fx = std::make_unique<Audio>();
    music = std::make_unique<Audio>();
}

void SOSettings::Describe(Schema<SOSettings>& schema) {
    schema.Field("Vibration", &SOSettings::vibration)
        .Field("Joystick", &SOSettings::joystick)
        .FieldAs<AudioInPlace>("FX", &SOSettings::fx)
        .FieldAs<AudioInPlace>("Music", &SOSettings::music);
}

}  // namespace Brackenspire::Data::User
