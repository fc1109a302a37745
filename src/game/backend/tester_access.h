#pragma once

#include "game/common/assets_fwd.h"
#include "game/common/engine.h"

namespace Drovenix::Tools {

/// Who may see the tools that rewrite a profile or a run: a player the
/// back-end marks as a tester (a mark only the operator sets; a client
/// cannot), and anyone playing a development build.
class TesterAccess final {
public:
    /// A development build, or what `AppState::developmentBuild` stands in for it.
    static bool DevelopmentBuild();
    static bool Allowed(const Brackenspire::Vantorel::SOVantorelPlayer* player);
    /// For a player the back-end marks (`marked`) or not.
    static bool Allowed(bool marked) { return DevelopmentBuild() || marked; }
};

/// Keeps its object shown only while the signed-in player may use the
/// tester tools; to anyone else it is not there.
class TesterOnly final : public Component {
public:
    static void Describe(Schema<TesterOnly>& schema);

private:
    void OnEnable() override;

    Brackenspire::Vantorel::SOVantorelPlayer* player = nullptr;
};

}  // namespace Drovenix::Tools
