#pragma once

#include "game/backend/failure_texts.h"

#include <functional>
#include <string>

#include "game/backend/content/so_vantorel_entities.h"
#include "game/backend/content/version.h"
#include "game/data/message_texts.h"
#include "game/data/so_text.h"

namespace Brackenspire::Vantorel {

BRACKEN_ENUM(DevicePlatform, int, Other, Android, IOS);

/// The oldest version each phone platform may still play with, as the
/// back-end publishes it.
struct VantorelVersions {
    std::string android;
    std::string ios;

    /// The running platform's minimum; elsewhere the program's own version,
    /// so the gate always lets a desktop build through.
    Version GetPlatformVersion() const;
    bool operator==(const VantorelVersions&) const = default;
    static void Describe(Schema<VantorelVersions>& schema);
};

/// The version gate of the login: refuses to go on, behind the update
/// popup, when this build is older than the back-end's minimum. Equal
/// versions pass. A failed check shows the error popup and gives false.
class SOVantorelVersionChecker final : public DataAsset {
public:
    /// The program's own version name, fixed at build time.
    static inline std::string ApplicationVersion = "1.0.0";
    static inline DevicePlatform Platform = DevicePlatform::Other;

    /// (required, current), once the minimum is known and before comparing.
    Event<const Version&, const Version&> OnVersionChecked;
    Event<const std::string&> OnVersionCheckFailed;

    eng::Task<bool> Check(std::function<void(const std::string&)> onChecking);
    eng::Task<bool> Check(Version current);

    /// The store page of the running platform.
    const std::string& GetUrl() const;
    void ShowInvalidVersion() const;
    void ShowError(const std::string& message) const;

    static void Describe(Schema<SOVantorelVersionChecker>& schema);

private:
    SOVantorelEntities* vantorelEntities = nullptr;
    std::string entityName = "Versions";
    Data::SOText* checking = nullptr;
    Data::SOText* notConnectedError = nullptr;
    SOBackEndFailureTexts* failureTexts = nullptr;
    Data::SOText* errorTitle = nullptr;
    Data::SOText* errorAction = nullptr;
    /// This build is too old; its button opens the store page.
    Data::MessageTexts update;
    std::string googlePlay;
    std::string iTunnes;
    std::string fallback;
};

}  // namespace Brackenspire::Vantorel
