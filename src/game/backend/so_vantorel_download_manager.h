#pragma once

#include <functional>
#include <map>
#include <string>

#include "game/backend/json_environment.h"
#include "game/data/so_text.h"

namespace Brackenspire::Vantorel {

/// The start-up downloads of the login: the back-end's texts, the minimum
/// version, the data objects, the data-asset overrides and the real-money
/// catalogue. Each refuses to start offline and reports a failure with an
/// error in the log and an error popup, giving false.
class SOVantorelDownloadManager final : public DataAsset {
public:
    using Loading = std::function<void(const std::string&)>;
    using Progress = std::function<void(float)>;

    Event<> OnTextsDownloaded;
    Event<const std::string&> OnDownloadFailed;

    eng::Task<bool> DownloadTexts(Loading onLoading, Progress onProgress);
    /// False, behind the update popup, when this build is older than the minimum.
    eng::Task<bool> CheckVersion(Loading onLoading);
    eng::Task<bool> DownloadScriptables(Loading onLoading, Progress onProgress);
    eng::Task<bool> DownloadDataObjects(Loading onLoading, Progress onProgress);
    eng::Task<bool> InitStore(Loading onLoading, Progress onProgress);

    /// "1.2.0" as a number: separators dropped, padded to eight digits.
    static int VersionValue(const std::string& name);
    static inline std::string ApplicationVersion = "1.0.0";

    const std::map<std::string, std::string>& Texts() const { return texts; }
    int Offers() const { return offers; }

    static void Describe(Schema<SOVantorelDownloadManager>& schema);

private:
    /// The rows of the entity of that name.
    eng::Task<Drovenix::Server::JsonReply> Entity(std::string name, Progress onProgress);
    void Fail(const std::exception& failure, bool offline);

    SOVantorelConnector* connector = nullptr;
    Data::SOText* downloadingTexts = nullptr;
    Data::SOText* checking = nullptr;
    Data::SOText* downloadingData = nullptr;
    Data::SOText* downloadingOverrides = nullptr;
    Data::SOText* initStore = nullptr;
    Data::SOText* errorTitle = nullptr;
    Data::SOText* errorAction = nullptr;
    Data::SOText* notConnectedError = nullptr;
    Data::SOText* updateTitle = nullptr;
    Data::SOText* updateContent = nullptr;
    Data::SOText* updateAction = nullptr;
    std::vector<std::string> overrides;

    std::map<std::string, std::string> texts;
    int offers = 0;
};

}  // namespace Brackenspire::Vantorel
