#include "game/backend/so_login_manager.h"

#include "engine/net/http_client.h"
#include "game/ui/menu/generic_popup.h"
#include "platform/sign_in_service.h"

namespace Brackenspire::Auth {

using Data::SOText;

namespace {
const auto registeredProvider = RegisterClass<SOPlatformAuthProvider>("SOPlatformAuthProvider");
const auto registeredManager = RegisterClass<SOLoginManager>("SOLoginManager");
}  // namespace

bool SOPlatformAuthProvider::IsAuthenticated() const { return Platform::SignInService::Get().IsSignedIn(); }

std::shared_ptr<const Identity> SOPlatformAuthProvider::Identity() const {
    return login ? login : std::make_shared<const Auth::Identity>(AuthProviders::Anonymous, std::string());
}

eng::Task<void> SOPlatformAuthProvider::Init() {
    co_await Platform::SignInService::Get().Initialize();
    LogInfo("Sign-in: {}", Platform::SignInService::Get().Describe());
    OnInit(Type());
}

eng::Task<void> SOPlatformAuthProvider::SignIn() {
    Platform::SignInService& service = Platform::SignInService::Get();
    try {
        if (!service.IsSignedIn()) co_await service.SignInAnonymously();
        login = std::make_shared<const Auth::Identity>(AuthProviders::Anonymous, service.PlayerId());
    } catch (const std::exception& failure) {
        OnSignInError(Type(), failure.what());
        throw;
    }
    OnSignIn(*login);
}

void SOPlatformAuthProvider::Describe(Schema<SOPlatformAuthProvider>&) {}

eng::Task<std::shared_ptr<const Identity>> SOLoginManager::SignIn(std::function<void(const std::string&)> onLoading) {
    if (onLoading) onLoading(SOText::Of(signing));
    if (!eng::HttpClient::NetworkReachable()) {
        OnSignInFailed(*provider->Identity(), "No internet connection");
        ShowError(SOText::Of(notConnectedError));
        co_return nullptr;
    }
    try {
        co_await provider->SignIn();
        OnSignIn(*provider->Identity());
        co_return provider->Identity();
    } catch (const Platform::SignInError& failure) {
        LogError("{}", failure.what());
        OnSignInFailed(*provider->Identity(), failure.what());
        if (failure.code == 3 || failure.code == 4)
            ShowMissingServiceError();
        else
            ShowError(Get(failure.code));
    } catch (const std::exception& failure) {
        LogError("{}", failure.what());
        OnSignInFailed(*provider->Identity(), failure.what());
        ShowError(failure.what());
    }
    co_return nullptr;
}

std::string SOLoginManager::Get(int requestFailureCode) const {
    switch (requestFailureCode) {
        case 1:
            return SOText::Of(transportError);
        case 2:
            return SOText::Of(timeout);
        case 5:
            return SOText::Of(requestRejected);
        default:
            return SOText::Of(unknownError);
    }
}

void SOLoginManager::ShowError(const std::string& message) const {
    Drovenix::UI::GenericPopup::ShowMessage(SOText::Of(errorTitle), message, SOText::Of(errorAction));
}

void SOLoginManager::ShowMissingServiceError() const {
    const std::pair<std::string, std::string> service{"service", std::string(NameOf(provider->Type()))};
    Drovenix::UI::GenericPopup::ShowMessage(SOText::Of(errorTitle),
                                            requiredService ? requiredService->Format({&service, 1}) : "",
                                            SOText::Of(enableService));
}

void SOLoginManager::Describe(Schema<SOLoginManager>& schema) {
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
        .Field("requestRejected", &SOLoginManager::requestRejected);
}

}  // namespace Brackenspire::Auth
