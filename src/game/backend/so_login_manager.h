#pragma once

#include <functional>
#include <memory>
#include <string>

#include "game/backend/identity.h"
#include "game/common/engine.h"
#include "game/data/so_text.h"
#include "platform/sign_in_service.h"

namespace Brackenspire::Auth {

/// The configured platform sign-in. The device's platform signs in
/// anonymously, so the identity is (`Anonymous`, the platform's player id).
/// `Init` must complete before anything else is used.
class SOPlatformAuthProvider final : public DataAsset {
public:
    Event<AuthProviders> OnInit;
    Event<const Auth::Identity&> OnSignIn;
    Event<AuthProviders, const std::string&> OnSignInError;

    AuthProviders Type() const { return AuthProviders::Anonymous; }
    bool IsAuthenticated() const;
    /// The signed-in identity, or an identity with an empty id before.
    std::shared_ptr<const Auth::Identity> Identity() const;
    eng::Task<void> Init();
    /// Fails with the platform's error.
    eng::Task<void> SignIn();

    static void Describe(Schema<SOPlatformAuthProvider>& schema);

private:
    std::shared_ptr<const Auth::Identity> login;
};

/// The sign-in step of the login: signs in with the provider and turns every
/// failure into an error popup with the matching text.
class SOLoginManager final : public DataAsset {
public:
    Event<const Identity&> OnSignIn;
    Event<const Identity&, const std::string&> OnSignInFailed;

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

    SOPlatformAuthProvider* provider = nullptr;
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
