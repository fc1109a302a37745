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

/// The error popup of a piece that calls the back-end, with the texts its
/// table names: the title, the button's word, the words for a device that is
/// offline, and the words by the kind of failure.
class BackEndFailurePopup {
public:
    /// `message` under the error title, with the one button.
    void ShowError(const std::string& message) const;
    void ShowError(const std::string& title, const std::string& message) const;

protected:
    /// The words for `failure`: by its kind when there are failure texts,
    /// otherwise the offline words when `offline`, or the failure's own text.
    std::string TextFor(const std::exception& failure, bool offline) const;

    Data::SOText* errorTitle = nullptr;
    Data::SOText* errorAction = nullptr;
    Data::SOText* notConnectedError = nullptr;
    /// The words of a failure on screen; the transport's own go to the log.
    SOBackEndFailureTexts* failureTexts = nullptr;
};

/// Throws `NotConnectedException` when the device has no network at all.
void RequireNetwork();

}  // namespace Brackenspire::Vantorel
