/*
 * Plays the unlocking of a feature as a timed sequence and reports the feature when the popup goes
 * away. Setup stores the feature and fills in its picture and words, and has to run before the
 * popup is shown. The popup's OnShow starts Animate, which switches on the overlay locker, shakes
 * the lock twice and ends in Burst. Burst reveals the rest and switches the locker off, so every
 * path through Animate has to reach it.
 */
#include "game/ui/menu/main/popups/unlock_feature_popup.h"

#include <cmath>
#include <memory>

#include "engine/ui/popup.h"
#include "engine/ui/widgets/image.h"
#include "engine/ui/widgets/text.h"
#include "game/data/so_text.h"
#include "game/ui/kit/names.h"

namespace Drovenix::UI {

namespace {
const bool registered = RegisterClasses<UnlockFeaturePopup>();

// Swings the object's angle out by `degrees` and back, `vibrato` half swings
// that die away; with no elasticity it only swings to one side.
Tween PunchRotation(SceneObject& object, float degrees, float duration, int vibrato, float elasticity) {
    Ref<SceneObject> target(&object);
    float t = 0;
    // Shared by the getter and the setter, and kept alive by them after this function returns.
    auto state = std::make_shared<float>(0.f);
    return TweenTo<float>(
               &object, [state] { return *state; },
               [state, target, degrees, vibrato, elasticity](float value) {
                   *state = value;
                   SceneObject* shaken = target.Get();
                   if (!shaken) return;
                   // The value runs from 0 to 1. With 60 degrees, vibrato 10 and elasticity 1,
                   // 0.05 gives a sine of 1 and an angle of 60 * 0.95 = 57; 0.15 gives -1 and -51.
                   // With elasticity 0 the second would be 0.
                   float swing = std::sin(value * static_cast<float>(vibrato) * eng::Pi);
                   if (swing < 0) swing *= elasticity;
                   shaken->SetLocalRotation(degrees * swing * (1 - value));
               },
               1.f, duration)
        .SetEase(Ease::Linear)
        .OnComplete([target, t] {
            // The swing ends at angle 0, whatever rotation the object had before.
            if (SceneObject* shaken = target.Get()) shaken->SetLocalRotation(t);
        });
}
}  // namespace

void UnlockFeaturePopup::FeatureUnlock::Describe(Schema<FeatureUnlock>& schema) {
    schema.Field("image", &FeatureUnlock::image).Field("text", &FeatureUnlock::text);
}

void UnlockFeaturePopup::Describe(Schema<UnlockFeaturePopup>& schema) {
    schema.Field("overlayLocker", &UnlockFeaturePopup::overlayLocker)
        .Field("features", &UnlockFeaturePopup::features)
        .Field("image", &UnlockFeaturePopup::image)
        .Field("text", &UnlockFeaturePopup::text)
        .Field("explosion", &UnlockFeaturePopup::explosion)
        .Field("header", &UnlockFeaturePopup::header)
        .Field("textContainer", &UnlockFeaturePopup::textContainer)
        .Field("imageLock", &UnlockFeaturePopup::imageLock)
        .Method("Animate", &UnlockFeaturePopup::Animate);
}

void UnlockFeaturePopup::Awake() {
    SetActiveIfThere(overlayLocker, false);
    if (Popup* popup = Get<Popup>()) shown = popup->OnShow.Subscribe(this, &UnlockFeaturePopup::Animate);
}

void UnlockFeaturePopup::OnDisable() {
    // Without Setup the feature still holds its default, Evolution, which must not be announced.
    if (set) OnFeatureUnlocked(feature);
}

bool UnlockFeaturePopup::Locking() const {
    const SceneObject* locker = overlayLocker.Get();
    return locker && locker->ActiveSelf();
}

void UnlockFeaturePopup::Setup(Brackenspire::Feature value) {
    feature = value;
    set = true;
    const auto index = static_cast<std::size_t>(value);
    // A feature with no entry in the list is still stored and announced; the picture and words
    // just stay as they were.
    if (index >= features.size()) return;
    if (eng::Image* picture = image.Get()) picture->sprite = features[index].image;
    if (eng::Text* label = text.Get()) label->SetText(SOText::Of(features[index].text));
}

void UnlockFeaturePopup::Animate() {
    SetActiveIfThere(overlayLocker, true);
    // The ribbon stays up while the lock shakes, so the panel never opens empty; the feature's words wait
    // for the burst.
    SetActiveIfThere(header, true);
    SetActiveIfThere(textContainer, false);
    SceneObject* lock = imageLock.Get();
    // Without a lock there is nothing to shake, but Burst must still run to switch the locker off.
    if (!lock) {
        Burst();
        return;
    }
    PunchRotation(*lock, 60, 1, 10, 1);
    // The first shake takes 1 second, so the lock rests for half a second before the weaker,
    // one-sided shake. Burst follows about 2.5 seconds after the start.
    DelayedCall(this, 1.5, [this] {
        // Looked up again because the lock may have gone during the delay.
        if (SceneObject* shaking = imageLock.Get())
            PunchRotation(*shaking, 5, 1, 20, 0).OnComplete([this] { Burst(); });
        else
            Burst();
    });
}

void UnlockFeaturePopup::Burst() {
    SetActiveIfThere(explosion, true);
    if (SceneObject* lock = imageLock.Get())
        ScaleTo(*lock, 2, 0.1f).OnComplete([this] { SetActiveIfThere(imageLock, false); });
    if (eng::Image* picture = image.Get())
        ColorTo(
            this, [picture] { return picture->color; }, [picture](Color c) { picture->color = c; }, Color::White(), 1);
    for (const Ref<SceneObject>* part : {&header, &textContainer}) {
        // Parts already active are skipped. Animate has switched the header on, so in the usual
        // run just the words grow from nothing.
        if (SceneObject* object = part->Get(); object && !object->ActiveSelf()) {
            object->SetActive(true);
            object->SetLocalScale(0);
            ScaleTo(*object, 1, 0.2f);
        }
    }
    // Touches return as the closing tweens start; the picture's colour is still changing for up to
    // a second.
    SetActiveIfThere(overlayLocker, false);
}

}  // namespace Drovenix::UI
