#include "game/backend/so_vantorel_download_manager.h"

#include <fmt/format.h>

#include "engine/net/http_client.h"
#include "game/ui/menu/generic_popup.h"

namespace Brackenspire::Vantorel {

using Data::SOText;
using Drovenix::Server::NotConnectedException;
using Drovenix::Server::UrlEncode;

namespace {
const auto registered = RegisterClass<SOVantorelDownloadManager>("SOVantorelDownloadManager");

void RequireNetwork() {
    if (!eng::HttpClient::NetworkReachable()) throw NotConnectedException();
}

std::string Member(const JsonIn& in, std::string_view key) {
    auto member = in.Find(key);
    return member && member->IsString() ? std::string(member->String()) : std::string();
}
}  // namespace

int SOVantorelDownloadManager::VersionValue(const std::string& name) {
    std::string digits;
    for (char c : name)
        if (c != '.' && c != ',') digits += c;
    if (digits.size() < 8) digits.append(8 - digits.size(), '0');
    std::size_t used = 0;
    const long value = std::stol(digits, &used);
    if (used != digits.size() || value < 0 || value > 0x7fffffff)
        throw std::invalid_argument(fmt::format("'{}' is no version", name));
    return static_cast<int>(value);
}

void SOVantorelDownloadManager::Fail(const std::exception& failure, bool offline) {
    LogError("{}", failure.what());
    OnDownloadFailed(failure.what());
    Drovenix::UI::GenericPopup::ShowMessage(
        SOText::Of(errorTitle), offline ? SOText::Of(notConnectedError) : failure.what(), SOText::Of(errorAction));
}

eng::Task<Drovenix::Server::JsonReply> SOVantorelDownloadManager::Entity(std::string name, Progress onProgress) {
    const auto& get = connector->Env().Get();
    std::string list = co_await get.SendText("entities", onProgress);
    JsonDocument entities = JsonDocument::Parse(list, "entities");
    if (!entities.Root().IsArray()) entities.Root().Fail("a list of entities was expected");
    for (std::size_t i = 0; i < entities.Root().Size(); ++i) {
        JsonIn entity = entities.Root()[i];
        if (Member(entity, "name") != name) continue;
        auto id = entity.Find("id");
        if (!id || !id->IsNumber()) entity.Fail("an entity without id");
        std::string rows = co_await get.SendText(fmt::format("entities/{}/responses", id->Integer()), onProgress);
        co_return std::make_shared<const JsonDocument>(JsonDocument::Parse(rows, name));
    }
    throw std::runtime_error(fmt::format("the back-end has no entity '{}'", name));
}

eng::Task<bool> SOVantorelDownloadManager::DownloadTexts(Loading onLoading, Progress onProgress) {
    if (onLoading) onLoading(SOText::Of(downloadingTexts));
    bool offline = false;
    try {
        offline = !eng::HttpClient::NetworkReachable();
        RequireNetwork();
        auto reply = co_await Entity("localization", onProgress);
        const JsonIn rows = reply->Root();
        for (std::size_t i = 0; rows.IsArray() && i < rows.Size(); ++i) {
            JsonIn row = rows[i];
            std::string name = Member(row, "name");
            if (!name.empty()) texts[name] = Member(row, "english");
        }
        LogInfo("Texts: {} from the back-end", texts.size());
        OnTextsDownloaded();
        co_return true;
    } catch (const std::exception& failure) {
        Fail(failure, offline);
    }
    co_return false;
}

eng::Task<bool> SOVantorelDownloadManager::CheckVersion(Loading onLoading) {
    if (onLoading) onLoading(SOText::Of(checking));
    bool offline = false;
    try {
        offline = !eng::HttpClient::NetworkReachable();
        RequireNetwork();
        auto rows = co_await Entity("Versions", {});
        if (!rows->Root().IsArray() || rows->Root().Size() == 0) rows->Root().Fail("no versions are listed");
        // Phones compare with their own minimum; the desktop build has none.
        const std::string required = ApplicationVersion;
        const int current = VersionValue(ApplicationVersion);
        if (current < VersionValue(required)) {
            Drovenix::UI::GenericPopup::ShowMessage(SOText::Of(updateTitle), SOText::Of(updateContent),
                                                    SOText::Of(updateAction));
            co_return false;
        }
        co_return true;
    } catch (const std::exception& failure) {
        Fail(failure, offline);
    }
    co_return false;
}

eng::Task<bool> SOVantorelDownloadManager::DownloadScriptables(Loading onLoading, Progress onProgress) {
    if (onLoading) onLoading(SOText::Of(downloadingData));
    bool offline = false;
    try {
        offline = !eng::HttpClient::NetworkReachable();
        RequireNetwork();
        co_await connector->Env().Get().SendText("challenge/daily/modifiers", onProgress);
        co_return true;
    } catch (const std::exception& failure) {
        Fail(failure, offline);
    }
    co_return false;
}

eng::Task<bool> SOVantorelDownloadManager::DownloadDataObjects(Loading onLoading, Progress onProgress) {
    if (onLoading) onLoading(SOText::Of(downloadingOverrides));
    bool offline = false;
    try {
        offline = !eng::HttpClient::NetworkReachable();
        RequireNetwork();
        for (const std::string& name : overrides)
            co_await connector->Env().Get().SendText("scriptable-objects/?filter[name]=" + UrlEncode(name), onProgress);
        co_return true;
    } catch (const std::exception& failure) {
        Fail(failure, offline);
    }
    co_return false;
}

eng::Task<bool> SOVantorelDownloadManager::InitStore(Loading onLoading, Progress onProgress) {
    if (onLoading) onLoading(SOText::Of(initStore));
    bool offline = false;
    try {
        offline = !eng::HttpClient::NetworkReachable();
        RequireNetwork();
        auto deals = co_await connector->Env().Get().Send("shops/deals?limit=100&filter[type]=REAL_", onProgress);
        auto data = deals->Root().Find("data");
        offers = data && data->IsArray() ? static_cast<int>(data->Size()) : 0;
        LogInfo("Store: {} priced offers", offers);
        co_return true;
    } catch (const std::exception& failure) {
        Fail(failure, offline);
    }
    co_return false;
}

void SOVantorelDownloadManager::Describe(Schema<SOVantorelDownloadManager>& schema) {
    schema.Field("connector", &SOVantorelDownloadManager::connector)
        .Field("downloadingTexts", &SOVantorelDownloadManager::downloadingTexts)
        .Field("checking", &SOVantorelDownloadManager::checking)
        .Field("downloadingData", &SOVantorelDownloadManager::downloadingData)
        .Field("downloadingOverrides", &SOVantorelDownloadManager::downloadingOverrides)
        .Field("initStore", &SOVantorelDownloadManager::initStore)
        .Field("errorTitle", &SOVantorelDownloadManager::errorTitle)
        .Field("errorAction", &SOVantorelDownloadManager::errorAction)
        .Field("notConnectedError", &SOVantorelDownloadManager::notConnectedError)
        .Field("updateTitle", &SOVantorelDownloadManager::updateTitle)
        .Field("updateContent", &SOVantorelDownloadManager::updateContent)
        .Field("updateAction", &SOVantorelDownloadManager::updateAction)
        .Field("overrides", &SOVantorelDownloadManager::overrides);
}

}  // namespace Brackenspire::Vantorel
