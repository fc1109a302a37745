#pragma once

#include "game/backend/failure_texts.h"

#include <functional>
#include <string>

#include "game/backend/content/so_vantorel_entities.h"
#include "game/backend/content/version.h"
#include "game/common/app_state.h"
#include "game/data/message_texts.h"
#include "game/data/so_text.h"

namespace Brackenspire::Vantorel {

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

/// (required, current), once the minimum is known and before comparing.
using VersionCheckDelegate = Event<const Version&, const Version&>;
using VersionCheckFailedDelegate = Event<const std::string&>;

/// What a version gate offers its callers.
class IVersionChecker {
public:
    virtual ~IVersionChecker() = default;
    virtual eng::Task<bool> Check(Version version) = 0;
    virtual eng::Task<bool> Check(std::function<void(const std::string&)> onChecking) = 0;
};

/// A version gate: true when this build may go on. `Check()` and
/// `Check(name)` check the program's own version or a named one.
class SOVersionChecker : public DataAsset, public IVersionChecker {
public:
    /// The program's own version name, fixed at build time.
    static const std::string& ApplicationVersion() { return Drovenix::AppState::Get().applicationVersion; }

    VersionCheckDelegate OnVersionChecked;
    VersionCheckFailedDelegate OnVersionCheckFailed;

    eng::Task<bool> Check();
    eng::Task<bool> Check(std::string version);
    using IVersionChecker::Check;
};

/// The version gate of the login: refuses to go on, behind the update
/// popup, when this build is older than the back-end's minimum. Equal
/// versions pass. A failed check shows the error popup and gives false.
class SOVantorelVersionChecker final : public SOVersionChecker, public BackEndFailurePopup {
public:
    /// The platform the program runs on.
    static DevicePlatform Platform() { return Drovenix::AppState::Get().platform; }

    eng::Task<bool> Check(std::function<void(const std::string&)> onChecking) override;
    eng::Task<bool> Check(Version current) override;
    using SOVersionChecker::Check;

    /// The store page of the running platform.
    const std::string& GetUrl() const;
    void ShowInvalidVersion() const;

    static void Describe(Schema<SOVantorelVersionChecker>& schema);

private:
    SOVantorelEntities* vantorelEntities = nullptr;
    std::string entityName = "Versions";
    Data::SOText* checking = nullptr;
    /// This build is too old; its button opens the store page.
    Data::MessageTexts update;
    std::string googlePlay;
    std::string iTunnes;
    std::string fallback;
};

}  // namespace Brackenspire::Vantorel
