#include "game/backend/failure_texts.h"

#include "game/backend/names.h"
#include "game/backend/request.h"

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
            return refusedMessage.empty() ? SOText::Of(refused) : refusedMessage;
        case FailureKind::Other:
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

}  // namespace Brackenspire::Vantorel
