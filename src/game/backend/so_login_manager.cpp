/*
 * Signs the player in through three layers. SOLoginManager awaits its configured provider;
 * SOPlatformAuthProvider forwards to the AnonymousAuthProvider it creates in Init, which talks to
 * the platform's sign-in service. Success and failure come back on two paths at once: events,
 * relayed from the inner provider to the outer one, and the awaited task, which completes or
 * throws. The manager ends the exception path by raising its own failure event, showing a popup
 * and giving null. The platform provider's Init has to complete before a sign-in, since the inner
 * provider does not exist until then.
 */
#include "game/backend/so_login_manager.h"

#include <cctype>

#include "engine/net/http_client.h"
#include "engine/ui/popup.h"
#include "game/backend/so_vantorel_player.h"
#include "game/common/notices.h"
#include "platform/device_services.h"

namespace Brackenspire::Auth {

using Data::SOText;

namespace {
// The constant exists for its initialiser's side effect, the registration during static
// initialisation. AnonymousAuthProvider is not listed because it is no DataAsset and is created in
// code.
const bool registered = RegisterClasses<SOPlatformAuthProvider, SOLoginManager>();
}  // namespace

namespace {
/// Who plays before anyone has signed in: the kind of account, no id.
std::shared_ptr<const Identity> NobodyYet(AuthProviders provider) {
    // A new object is made on each call, so compare ids, not pointers, to tell whether two results
    // mean the same player.
    return std::make_shared<const Identity>(provider, std::string());
}
}  // namespace

// Asks the service and not `login`, so this can be true while Identity still has an empty id: the
// service may hold a session before SignIn has run here.
bool AnonymousAuthProvider::IsAuthenticated() const { return Platform::SignInService::Get().IsSignedIn(); }

// Gives an object even before a sign-in, which lets SOLoginManager dereference the result
// unchecked.
std::shared_ptr<const Identity> AnonymousAuthProvider::Identity() const { return login ? login : NobodyYet(Type()); }

eng::Task<void> AnonymousAuthProvider::Init() {
    // There is nothing to prepare, so the event is raised right here; whoever wants it must have
    // subscribed before Init is called.
    OnInit(Type());
    co_return;
}

eng::Task<void> AnonymousAuthProvider::SignIn() {
    Platform::SignInService& service = Platform::SignInService::Get();
    try {
        // An existing session is reused; only a signed-out service is asked for an anonymous
        // account.
        if (!service.IsSignedIn()) co_await service.SignInAnonymously();
        // The Auth:: prefix is needed because inside this class plain Identity names the member
        // function.
        login = std::make_shared<const Auth::Identity>(Type(), service.PlayerId());
    } catch (const std::exception& failure) {
        // Listeners hear of the failure first. The bare throw then passes on the same exception
        // object with its real type, by which SOLoginManager::SignIn picks its handler; throwing
        // `failure` would cut it down to std::exception.
        OnSignInError(Type(), failure);
        throw;
    }
    // Stands outside the try so that an exception from a listener is not reported as a failed
    // sign-in.
    OnSignIn(*login);
}

AuthProviders SOPlatformAuthProvider::Type() const { return provider ? provider->Type() : AuthProviders::Anonymous; }

bool SOPlatformAuthProvider::IsAuthenticated() const { return provider && provider->IsAuthenticated(); }

std::shared_ptr<const Identity> SOPlatformAuthProvider::Identity() const {
    return provider ? provider->Identity() : NobodyYet(Type());
}

eng::Task<void> SOPlatformAuthProvider::Init() {
    // The services come first: both the description logged next and the provider made below rely
    // on them.
    co_await Platform::SignInService::Get().Initialize();
    LogInfo("Sign-in: {}", Platform::SignInService::Get().Describe());
    // The device's platform has its own anonymous accounts and no games
    // platform of its own.
    provider = std::make_unique<AnonymousAuthProvider>();
    // Drops the subscriptions of an earlier Init, which belonged to the provider just replaced.
    relayed.Clear();
    // The relays must be in place before the inner Init below, which raises OnInit while it runs;
    // subscribed later, this object's own listeners would miss it. Capturing `this` works because
    // the inner provider is owned by this object.
    relayed += provider->OnInit.Subscribe([this](AuthProviders type) { OnInit(type); });
    relayed += provider->OnSignIn.Subscribe([this](const Auth::Identity& identity) { OnSignIn(identity); });
    relayed += provider->OnSignInError.Subscribe(
        [this](AuthProviders type, const std::exception& failure) { OnSignInError(type, failure); });
    co_await provider->Init();
}

eng::Task<void> SOPlatformAuthProvider::SignIn() {
    // Turns a missing Init into an exception instead of a null dereference. SOLoginManager::SignIn
    // takes it in its last handler and shows this text.
    if (!provider) throw std::logic_error("the sign-in is used before its Init");
    co_await provider->SignIn();
}

// Empty because both members are made at run time by Init; nothing here is configured.
void SOPlatformAuthProvider::Describe(Schema<SOPlatformAuthProvider>&) {}

void SOLoginManager::Failed(const std::string& message) {
    LogError("{}", message);
    OnSignInFailed(*provider->Identity(), message);
}

eng::Task<std::shared_ptr<const Identity>> SOLoginManager::SignIn(std::function<void(const std::string&)> onLoading) {
    if (onLoading) onLoading(SOText::Of(signing));
    if (!eng::HttpClient::NetworkReachable()) {
        // Listeners get this fixed English text, while the popup takes its wording from the
        // configured asset.
        OnSignInFailed(*provider->Identity(), "No internet connection");
        ShowError(SOText::Of(notConnectedError));
        co_return nullptr;
    }
    // The handlers go from specific to general. std::exception has to stay last, as it would take
    // every type derived from it.
    try {
        co_await provider->SignIn();
        OnSignIn(*provider->Identity());
        co_return provider->Identity();
    } catch (const Platform::AuthenticationError& failure) {
        Failed(failure.what());
        ShowError(Get(failure.reason));
    } catch (const Platform::SignInError& failure) {
        Failed(failure.what());
        // These two codes open the missing-service popup instead of the plain error. Others go
        // through Get: code 2, for example, shows the `timeout` text.
        if (failure.code == 3 || failure.code == 4)
            ShowMissingServiceError();
        else
            ShowError(Get(failure.code));
    } catch (const std::exception& failure) {
        Failed(failure.what());
        // With no code or reason to look up, the exception's own message is shown.
        ShowError(failure.what());
    }
    co_return nullptr;
}

std::string SOLoginManager::Get(int requestFailureCode) const {
    // The codes handled run from 1 to 5 and from 50 to 57. So 51 gives `invalidToken`, while 17
    // falls between the ranges and gives `unknownError`.
    const SOText* text = [&]() -> const SOText* {
        switch (requestFailureCode) {
            case 1:
                return transportError;
            case 2:
                return timeout;
            case 3:
                return serviceUnavailable;
            case 4:
                return apiMissing;
            case 5:
                return requestRejected;
            case 50:
                return tooManyRequests;
            case 51:
                return invalidToken;
            case 52:
                return tokenExpired;
            case 53:
                return forbidden;
            case 54:
                return notFound;
            case 55:
                return invalidRequest;
            case 56:
                return projectPolicyAccessDenied;
            case 57:
                return playerPolicyAccessDenied;
            default:
                return unknownError;
        }
    }();
    return SOText::Of(text);
}

std::string SOLoginManager::Get(Platform::AuthFailure reason) const {
    using Platform::AuthFailure;
    // There is no default, so a compiler that checks enum switches can point out a newly added
    // reason. Other, and a value without a case, reach the `unknownError` return below the switch.
    const SOText* text = [&]() -> const SOText* {
        switch (reason) {
            case AuthFailure::ClientInvalidUserState:
                return clientInvalidUserState;
            case AuthFailure::ClientNoActiveSession:
                return clientNoActiveSession;
            case AuthFailure::InvalidParameters:
                return invalidParameters;
            case AuthFailure::AccountAlreadyLinked:
                return accountAlreadyLinked;
            case AuthFailure::AccountLinkLimitExceeded:
                return accountLinkLimitExceeded;
            case AuthFailure::ClientUnlinkExternalIdNotFound:
                return clientUnlinkExternalIdNotFound;
            case AuthFailure::ClientInvalidProfile:
                return clientInvalidProfile;
            case AuthFailure::InvalidSessionToken:
                return invalidSessionToken;
            case AuthFailure::Other:
                break;
        }
        return unknownError;
    }();
    return SOText::Of(text);
}

void SOLoginManager::ShowError(const std::string& message) const {
    Drovenix::Notices::Show({.title = SOText::Of(errorTitle),
                             .content = message,
                             .buttons = {{nullptr, Drovenix::UI::GenericButtonColor::blue, SOText::Of(errorAction)}}},
                            Drovenix::NoticeWay::Now);
}

std::string SOLoginManager::DisplayName(std::string_view enumerationName) {
    std::string name;
    for (std::size_t i = 0; i < enumerationName.size(); ++i) {
        // The character functions are undefined for negative values, which a plain char can hold
        // for non-ASCII text, hence the casts.
        const auto c = static_cast<unsigned char>(enumerationName[i]);
        // A capital that does not start a word (one that follows a letter,
        // digit or underscore) gets a space before it.
        const bool inWord = i > 0 && (std::isalnum(static_cast<unsigned char>(enumerationName[i - 1])) ||
                                      enumerationName[i - 1] == '_');
        // Consecutive capitals are split one by one: "GameID" becomes "Game I D". The first
        // character gets no space, nor does a capital that already follows one.
        if (std::isupper(c) && inWord) name += ' ';
        name += enumerationName[i];
    }
    return name;
}

std::string SOLoginManager::GetServiceUrl() const {
    // An Anonymous provider has no case of its own and gets `aboutPage`.
    switch (provider->Type()) {
        case AuthProviders::GooglePlayGames:
            return gamesPlatformPage;
        case AuthProviders::AppleGameCenter:
            return gameServicePage;
        default:
            return aboutPage;
    }
}

void SOLoginManager::ShowMissingServiceError() const {
    const std::string service = DisplayName(NameOf(provider->Type()));
    const std::pair<std::string, std::string> key{"service", service};
    // Without a configured text the popup still appears, with empty content.
    const std::string content = requiredService ? requiredService->Format({&key, 1}) : std::string();
    // The link is captured by value because the popup is queued and its button is pressed after
    // this method has returned.
    Drovenix::Notices::Show({.title = service,
                             .content = content,
                             .buttons = {{[link = GetServiceUrl()] {
                                              Platform::DeviceServices::OpenLink(link);
                                              // The page is opened before quitting.
                                              // QuitApplication is a callable that may be unset,
                                              // and then the game stays open.
                                              if (Vantorel::SOVantorelPlayer::QuitApplication)
                                                  Vantorel::SOVantorelPlayer::QuitApplication();
                                          },
                                          Drovenix::UI::GenericButtonColor::blue, SOText::Of(enableService)}}},
                            Drovenix::NoticeWay::Queued);
}

void SOLoginManager::Describe(Schema<SOLoginManager>& schema) {
    // Lists every private data member; a new text or page needs its entry here to be part of the
    // schema.
    schema.Field("provider", &SOLoginManager::provider)
        .Field("signing", &SOLoginManager::signing)
        .Field("requiredService", &SOLoginManager::requiredService)
        .Field("enableService", &SOLoginManager::enableService)
        .Field("errorTitle", &SOLoginManager::errorTitle)
        .Field("errorAction", &SOLoginManager::errorAction)
        .Field("notConnectedError", &SOLoginManager::notConnectedError)
        .Field("unknownError", &SOLoginManager::unknownError)
        .Field("transportError", &SOLoginManager::transportError)
        .Field("timeout", &SOLoginManager::timeout)
        .Field("serviceUnavailable", &SOLoginManager::serviceUnavailable)
        .Field("apiMissing", &SOLoginManager::apiMissing)
        .Field("requestRejected", &SOLoginManager::requestRejected)
        .Field("tooManyRequests", &SOLoginManager::tooManyRequests)
        .Field("invalidToken", &SOLoginManager::invalidToken)
        .Field("tokenExpired", &SOLoginManager::tokenExpired)
        .Field("forbidden", &SOLoginManager::forbidden)
        .Field("notFound", &SOLoginManager::notFound)
        .Field("invalidRequest", &SOLoginManager::invalidRequest)
        .Field("projectPolicyAccessDenied", &SOLoginManager::projectPolicyAccessDenied)
        .Field("playerPolicyAccessDenied", &SOLoginManager::playerPolicyAccessDenied)
        .Field("clientInvalidUserState", &SOLoginManager::clientInvalidUserState)
        .Field("clientNoActiveSession", &SOLoginManager::clientNoActiveSession)
        .Field("invalidParameters", &SOLoginManager::invalidParameters)
        .Field("accountAlreadyLinked", &SOLoginManager::accountAlreadyLinked)
        .Field("accountLinkLimitExceeded", &SOLoginManager::accountLinkLimitExceeded)
        .Field("clientUnlinkExternalIdNotFound", &SOLoginManager::clientUnlinkExternalIdNotFound)
        .Field("clientInvalidProfile", &SOLoginManager::clientInvalidProfile)
        .Field("invalidSessionToken", &SOLoginManager::invalidSessionToken)
        .Field("gamesPlatformPage", &SOLoginManager::gamesPlatformPage)
        .Field("gameServicePage", &SOLoginManager::gameServicePage)
        .Field("aboutPage", &SOLoginManager::aboutPage);
}

}  // namespace Brackenspire::Auth
