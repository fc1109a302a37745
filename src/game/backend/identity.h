#pragma once

#include <memory>
#include <string>

#include "game/common/engine.h"

namespace Brackenspire::Auth {

BRACKEN_ENUM(AuthProviders, int, Anonymous, GooglePlayGames, AppleGameCenter);

/// Who the platform says is playing. Its text, "Provider_id", is the
/// player's public id on the back-end. Nobody changes one once made.
class Identity final {
public:
    Identity(AuthProviders provider, std::string id) : provider(provider), id(std::move(id)) {}

    const AuthProviders provider;
    const std::string id;

    bool IsAnonymous() const { return provider == AuthProviders::Anonymous; }
    /// Real money is for signed-in platform accounts only.
    bool CanPurchase() const { return !IsAnonymous() && !id.empty(); }
    std::string ToString() const { return std::string(NameOf(provider)) + "_" + id; }
};

}  // namespace Brackenspire::Auth
