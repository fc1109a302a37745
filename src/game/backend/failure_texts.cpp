/*
 * Chooses the words a player reads for a failed back-end call and shows them in a popup. The kind
 * that KindOf finds for the exception decides which configured text For returns, and TextFor is
 * the way there for classes built on BackEndFailurePopup. Such a class catches the exception, asks
 * TextFor for the words and passes them to ShowError.
 */
#include "game/backend/failure_texts.h"

#include "engine/net/http_client.h"
#include "game/backend/names.h"
#include "game/backend/request.h"
#include "game/common/notices.h"

namespace Brackenspire::Vantorel {

using Drovenix::Server::FailureKind;

namespace {
const bool registered = RegisterClasses<SOBackEndFailureTexts>();
}

std::string SOBackEndFailureTexts::For(const std::exception& failure, const std::string& refusedMessage) const {
    switch (Drovenix::Server::KindOf(failure)) {
        case FailureKind::Offline:
            return SOText::Of(notConnected);
        case FailureKind::Unreachable:
            return SOText::Of(unreachable);
        case FailureKind::TimedOut:
            return SOText::Of(timedOut);
        case FailureKind::ServerError:
            return SOText::Of(serverError);
        case FailureKind::Refused:
            // This is the one kind where the back-end's own message takes precedence; without a
            // message the configured text is used.
            return refusedMessage.empty() ? SOText::Of(refused) : refusedMessage;
        case FailureKind::Other:
            // Leaves the switch for the unknown text, which also covers a value outside the listed
            // kinds.
            break;
    }
    return SOText::Of(unknown);
}

void SOBackEndFailureTexts::Describe(Schema<SOBackEndFailureTexts>& schema) {
    schema.Field("notConnected", &SOBackEndFailureTexts::notConnected)
        .Field("unreachable", &SOBackEndFailureTexts::unreachable)
        .Field("timedOut", &SOBackEndFailureTexts::timedOut)
        .Field("serverError", &SOBackEndFailureTexts::serverError)
        .Field("refused", &SOBackEndFailureTexts::refused)
        .Field("unknown", &SOBackEndFailureTexts::unknown);
}

void BackEndFailurePopup::ShowError(const std::string& message) const { ShowError(SOText::Of(errorTitle), message); }

void BackEndFailurePopup::ShowError(const std::string& title, const std::string& message) const {
    Drovenix::Notices::Tell(title, message, SOText::Of(errorAction));
}

std::string BackEndFailurePopup::TextFor(const std::exception& failure, bool offline) const {
    // With failure texts configured, `offline` has no effect, because the exception's kind
    // decides. No refused message is passed, so a refused request gets the configured words.
    if (failureTexts) return failureTexts->For(failure);
    return offline ? SOText::Of(notConnectedError) : std::string(failure.what());
}

// Makes the same test as SOVantorelVersionChecker::Check, which does it inline and also sets the
// flag for its popup.
void RequireNetwork() {
    if (!eng::HttpClient::NetworkReachable()) throw NotConnectedException();
}

}  // namespace Brackenspire::Vantorel
