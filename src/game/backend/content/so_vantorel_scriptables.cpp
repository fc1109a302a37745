/*
 * Fetches override documents by id or by name and feeds their contents to the assets they belong
 * to. DownloadAll goes through the configured list and awaits LoadScriptable for each asset, which
 * looks up a document by the asset's name and passes its data to FromJson. Both Download overloads
 * leave the checking of the entry they found to ReadDocument.
 */
#include "game/backend/content/so_vantorel_scriptables.h"

#include <fmt/format.h>

namespace Brackenspire::Vantorel {

namespace {
const bool registered = RegisterClasses<SOVantorelScriptables>();

// Only the "data" object is required. A missing id or name, or one of the wrong type, keeps its
// default of 0 or an empty string. The data is parsed again from its own text, so the result stays
// valid after the reply it came from is gone.
ScriptableDocument ReadDocument(const JsonIn& in) {
    if (!in.IsObject()) in.Fail("an override document was expected");
    ScriptableDocument document;
    if (auto id = in.Find("id"); id && id->IsNumber()) document.id = static_cast<int>(id->Integer());
    if (auto name = in.Find("name"); name && name->IsString()) document.name = std::string(name->String());
    auto data = in.Find("data");
    if (!data || !data->IsObject()) in.Fail("an override document without data");
    document.data = std::make_shared<const JsonDocument>(JsonDocument::Parse(data->Dump(), document.name));
    return document;
}
}  // namespace

void SOVantorelScriptables::Describe(Schema<SOVantorelScriptables>& schema) {
    schema.Field("connector", &SOVantorelScriptables::connector)
        .Field("loadedObjects", &SOVantorelScriptables::loadedObjects);
}

eng::Task<ScriptableDocument> SOVantorelScriptables::Download(int id) {
    auto reply = co_await connector->Env().Get().Send(fmt::format("scriptable-objects/{}", id));
    const JsonIn root = reply->Root();
    // One document, bare or as the single entry of a listing.
    if (auto list = root.Find("data"); list && list->IsArray()) {
        if (list->Size() == 0) root.Fail(fmt::format("no override document {}", id));
        co_return ReadDocument((*list)[0]);
    }
    // Here "data" is not an array. In a bare document it is the object with the contents, which is
    // why the test above looks at the type and not just at whether the member exists.
    co_return ReadDocument(root);
}

eng::Task<std::optional<ScriptableDocument>> SOVantorelScriptables::Download(std::string name,
                                                                             std::function<void(float)> onProgress) {
    auto reply =
        co_await connector->Env().Get().Send("scriptable-objects/?filter[name]=" + name, std::move(onProgress));
    auto list = reply->Root().Find("data");
    if (!list || !list->IsArray()) reply->Root().Fail("a list of override documents was expected");
    // An empty list is a normal answer when asking by name and gives no document, while the
    // overload by id treats it as a failure.
    if (list->Size() == 0) co_return std::nullopt;
    co_return ReadDocument((*list)[0]);
}

eng::Task<void> SOVantorelScriptables::LoadScriptable(VantorelScriptableObject& object,
                                                      std::function<void(float)> onProgress) {
    VantorelScriptableObject* target = &object;
    auto document = co_await Download(std::string(target->AssetName()), std::move(onProgress));
    if (!document) co_return;
    target->FromJson(document->data->Root());
}

eng::Task<void> SOVantorelScriptables::DownloadAll(std::function<void(const std::string&)> showLoading,
                                                   std::function<void(float)> onProgress) {
    // The loop runs over a copy, so a change to loadedObjects while a download is awaited cannot
    // invalidate its iterators.
    const std::vector<VantorelScriptableObject*> list = loadedObjects;
    for (VantorelScriptableObject* object : list) {
        if (!object) continue;
        if (showLoading) showLoading("Loading " + std::string(object->AssetName()) + "...");
        // onProgress is copied, not moved, because the next asset needs it too. Each request gets
        // the same callback, and nothing here adds the requests up to one total.
        co_await LoadScriptable(*object, onProgress);
    }
}

}  // namespace Brackenspire::Vantorel
