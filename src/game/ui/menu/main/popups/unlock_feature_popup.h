#pragma once

#include <string>
#include <vector>

#include "engine/ui/ui_fwd.h"
#include "game/common/assets_fwd.h"
#include "game/common/engine.h"
#include "game/data/user/so_progress.h"

namespace Drovenix::UI {

/// "UnlockedFeaturePopup": announces a feature with a lock that shakes and
/// bursts open over the feature's picture. Touches are held off until the
/// lock has burst.
class UnlockFeaturePopup final : public Component {
public:
    struct FeatureUnlock {
        std::string image;
        Brackenspire::Data::SOText* text = nullptr;
        static void Describe(Schema<FeatureUnlock>& schema);
    };

    using FeatureUnlocked = Event<Brackenspire::Feature>;
    static inline FeatureUnlocked OnFeatureUnlocked;

    void Setup(Brackenspire::Feature value);
    void Animate();
    Brackenspire::Feature Shown() const { return feature; }
    bool Locking() const;

    static void Describe(Schema<UnlockFeaturePopup>& schema);

private:
    void Awake() override;
    void OnDisable() override;
    void Burst();

    Ref<SceneObject> overlayLocker;
    std::vector<FeatureUnlock> features;
    Ref<eng::Image> image;
    Ref<eng::Text> text;
    Ref<SceneObject> explosion;
    Ref<SceneObject> header;
    Ref<SceneObject> textContainer;
    Ref<SceneObject> imageLock;
    Brackenspire::Feature feature = Brackenspire::Feature::Evolution;
    bool set = false;
    Subscription shown;
};

}  // namespace Drovenix::UI
