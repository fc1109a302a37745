#pragma once

#include <exception>
#include <string>

#include "game/data/so_text.h"

namespace Brackenspire::Vantorel {

/// What the player reads when a back-end call fails, by the kind of
/// failure: plain words with a way on, never the transport's own text,
/// which goes to the log.
class SOBackEndFailureTexts final : public DataAsset {
public:
    /// The words for this failure; `refusedMessage` (the back-end's own
    /// "message", when it sent one) stands for a refused request.
    std::string For(const std::exception& failure, const std::string& refusedMessage = {}) const;

    static void Describe(Schema<SOBackEndFailureTexts>& schema);

private:
    Data::SOText* notConnected = nullptr;
    Data::SOText* unreachable = nullptr;
    Data::SOText* timedOut = nullptr;
    Data::SOText* serverError = nullptr;
    Data::SOText* refused = nullptr;
    Data::SOText* unknown = nullptr;
};

}  // namespace Brackenspire::Vantorel
