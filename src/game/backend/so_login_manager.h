#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <string>

#include "game/backend/identity.h"
#include "game/common/engine.h"
#include "game/data/so_text.h"
#include "platform/sign_in_service.h"

namespace Brackenspire::Auth {

/// One kind of platform account a player signs in with. `Identity` is the
/// signed-in player's, or one with an empty id before.
class IAuthProvider {
public:
    virtual ~IAuthProvider() = default;

    virtual AuthProviders Type() const = 0;
    /// Whether the platform's sign-in service has a signed-in player now.
    virtual bool IsAuthenticated() const = 0;
    virtual std::shared_ptr<const Auth::Identity> Identity() const = 0;
    virtual eng::Task<void> Init() = 0;
    /// Fails with the platform's error, after `OnSignInError`.
    virtual eng::Task<void> SignIn() = 0;

    /// When `Init` has finished.
    Event<AuthProviders> OnInit;
    /// After a sign-in, with who signed in.
    Event<const Auth::Identity&> OnSignIn;
    /// A sign-in failed, with why.
    Event<AuthProviders, const std::exception&> OnSignInError;
};

/// A provider the game's assets can hold.
class SOAuthProvider : public DataAsset, public IAuthProvider {
public:
    static void Describe(Schema<SOAuthProvider>&) {}
};

/// The platform's sign-in service's own anonymous account: the device's
/// player id.
class AnonymousAuthProvider final : public IAuthProvider {
public:
    AuthProviders Type() const override { return AuthProviders::Anonymous; }
    bool IsAuthenticated() const override;
    std::shared_ptr<const Auth::Identity> Identity() const override;
    eng::Task<void> Init() override;
    eng::Task<void> SignIn() override;

private:
    std::shared_ptr<const Auth::Identity> login;
};

/// The configured platform sign-in. `Init` readies the platform's services
/// and makes the provider of the device's kind of account, through which the
/// rest goes; it must complete before anything else is used. This device's
/// platform signs in anonymously.
class SOPlatformAuthProvider final : public SOAuthProvider {
public:
    AuthProviders Type() const override;
    bool IsAuthenticated() const override;
    std::shared_ptr<const Auth::Identity> Identity() const override;
    eng::Task<void> Init() override;
    eng::Task<void> SignIn() override;

    static void Describe(Schema<SOPlatformAuthProvider>& schema);

private:
    std::unique_ptr<IAuthProvider> provider;
    Subscriptions relayed;
};

/// The sign-in step of the login: signs in with the provider and turns every
/// failure into an error popup with the matching text.
class SOLoginManager final : public DataAsset {
public:
    using SignInDelegate = Event<const Identity&>;
    using SignInFailedDelegate = Event<const Identity&, const std::string&>;
    SignInDelegate OnSignIn;
    SignInFailedDelegate OnSignInFailed;

    /// The identity, or null after a failure (which has been shown).
    eng::Task<std::shared_ptr<const Identity>> SignIn(std::function<void(const std::string&)> onLoading);
    /// The text for a request-failure code of the platform.
    std::string Get(int requestFailureCode) const;
    /// The text for a reason the sign-in service refused the player.
    std::string Get(Platform::AuthFailure reason) const;
    /// The common error popup, shown at once above whatever is queued.
    void ShowError(const std::string& message) const;
    /// Asks the player to turn on the platform's service: its one button
    /// opens the service's page and closes the game. Queued like other popups.
    void ShowMissingServiceError() const;
    /// The page of the provider's service (the missing-service popup's link).
    std::string GetServiceUrl() const;
    /// "GooglePlayGames" reads "Google Play Games".
    static std::string DisplayName(std::string_view enumerationName);

    static void Describe(Schema<SOLoginManager>& schema);

private:
    /// Logs the failure and tells who listens.
    void Failed(const std::string& message);

    SOAuthProvider* provider = nullptr;
    Data::SOText* signing = nullptr;
    Data::SOText* requiredService = nullptr;
    Data::SOText* enableService = nullptr;
    Data::SOText* errorTitle = nullptr;
    Data::SOText* errorAction = nullptr;
    Data::SOText* notConnectedError = nullptr;
    Data::SOText* unknownError = nullptr;
    Data::SOText* transportError = nullptr;
    Data::SOText* timeout = nullptr;
    Data::SOText* serviceUnavailable = nullptr;
    Data::SOText* apiMissing = nullptr;
    Data::SOText* requestRejected = nullptr;
    Data::SOText* tooManyRequests = nullptr;
    Data::SOText* invalidToken = nullptr;
    Data::SOText* tokenExpired = nullptr;
    Data::SOText* forbidden = nullptr;
    Data::SOText* notFound = nullptr;
    Data::SOText* invalidRequest = nullptr;
    Data::SOText* projectPolicyAccessDenied = nullptr;
    Data::SOText* playerPolicyAccessDenied = nullptr;
    Data::SOText* clientInvalidUserState = nullptr;
    Data::SOText* clientNoActiveSession = nullptr;
    Data::SOText* invalidParameters = nullptr;
    Data::SOText* accountAlreadyLinked = nullptr;
    Data::SOText* accountLinkLimitExceeded = nullptr;
    Data::SOText* clientUnlinkExternalIdNotFound = nullptr;
    Data::SOText* clientInvalidProfile = nullptr;
    Data::SOText* invalidSessionToken = nullptr;
    // The pages the missing-service popup opens, by provider.
    std::string gamesPlatformPage;
    std::string gameServicePage;
    std::string aboutPage;
};

}  // namespace Brackenspire::Auth
