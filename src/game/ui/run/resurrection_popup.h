#pragma once

#include <functional>

#include "game/common/engine.h"

namespace eng {
class Popup;
class Text;
}  // namespace eng

namespace Brackenspire::Vantorel {
class SOVantorelPlayer;
}

namespace Drovenix::UI {

/// The offer to revive when the player falls with no free resurrection
/// left: pay life tokens or give up, with a countdown that gives up on its
/// own. It holds the game clock while it is open and runs exactly one of its
/// two actions per showing; taps made while it closes do nothing.
class ResurrectionPopup final : public Component {
public:
    static void Describe(Schema<ResurrectionPopup>& schema);

    void Setup(std::function<void()> onRevive, std::function<void()> onDie);
    void UseTokens();
    void LaunchOnDie();

    int tokensPrice = 1;
    int autoCloseTime = 10;  ///< Seconds.
    Brackenspire::Vantorel::SOVantorelPlayer* player = nullptr;
    Ref<eng::Text> counter;
    Ref<eng::Text> tokens;

private:
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void Close();

    double startTime = 0;
    int time = 0;
    bool hiding = false;
    std::function<void()> onRevivalCallback;
    std::function<void()> onDieCallback;
};

}  // namespace Drovenix::UI
