#pragma once

#include "game/backend/so_vantorel_player.h"

namespace Brackenspire::Vantorel {

/// Keeps the signed-in player across scenes: resets it when it wakes and
/// saves when the application is paused or quits. Nothing is saved before a
/// sign-in has loaded a profile, so a failed start never overwrites a save.
class DataManager final : public Component {
public:
    static void Describe(Schema<DataManager>& schema);

private:
    void Awake() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    SOVantorelPlayer* player = nullptr;
};

}  // namespace Brackenspire::Vantorel
