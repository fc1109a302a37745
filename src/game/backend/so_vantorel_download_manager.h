#pragma once

#include <functional>
#include <map>
#include <string>

#include "game/backend/content/so_vantorel_data_objects.h"
#include "game/backend/content/so_vantorel_localization.h"
#include "game/backend/content/so_vantorel_scriptables.h"
#include "game/backend/failure_texts.h"
#include "game/backend/json_environment.h"
#include "game/data/so_text.h"

namespace Brackenspire::Vantorel {

/// The start-up downloads of the login: the back-end's texts, the data
/// objects, the data-asset overrides and the real-money catalogue. Each
/// refuses to start offline and reports a failure with an error in the log,
/// its failure event and an error popup, giving false. The two content
/// downloads keep their historical names: `DownloadScriptables` fetches the
/// data objects and `DownloadDataObjects` the overrides.
class SOVantorelDownloadManager final : public DataAsset, public BackEndFailurePopup {
public:
    using Loading = std::function<void(const std::string&)>;
    using Progress = std::function<void(float)>;

    Event<DeviceLanguage> OnLocalize;
    Event<> OnDownloadScriptables;
    Event<> OnDownloadDataObjects;
    Event<DeviceLanguage, const std::string&> OnLocalizeFailed;
    Event<const std::string&> OnDownloadScriptablesFailed;
    Event<const std::string&> OnDownloadDataObjectsFailed;
    Event<const std::string&> OnInitStoreFailed;

    /// The device's language; the desktop speaks English.
    static DeviceLanguage SystemLanguage() { return Drovenix::AppState::Get().systemLanguage; }

    eng::Task<bool> DownloadTexts(Loading onLoading, Progress onProgress);
    eng::Task<bool> DownloadScriptables(Loading onLoading, Progress onProgress);
    eng::Task<bool> DownloadDataObjects(Loading onLoading, Progress onProgress);
    eng::Task<bool> InitStore(Loading onLoading, Progress onProgress);

    int Offers() const { return offers; }

    static void Describe(Schema<SOVantorelDownloadManager>& schema);

private:
    /// Logs, tells the failure event and shows the popup; gives false.
    bool Fail(const std::exception& failure, const std::function<void(const std::string&)>& event);

    SOVantorelConnector* connector = nullptr;
    SOVantorelLocalization* vantorelLocalization = nullptr;
    SOVantorelScriptables* vantorelScriptables = nullptr;
    SOVantorelDataObjects* vantorelDataObjects = nullptr;
    Data::SOText* downloadingTexts = nullptr;
    Data::SOText* downloadingData = nullptr;
    Data::SOText* downloadingOverrides = nullptr;
    Data::SOText* initStore = nullptr;

    int offers = 0;
};

}  // namespace Brackenspire::Vantorel
