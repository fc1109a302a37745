/*
 * Loads data assets from JSON into a registry that owns them by path, so that a path already
 * loaded gives the same object again. A load creates the object, registers it, fills its fields
 * through the schema of its class, runs the deferred work and then calls `OnEnableAsset`; a
 * failure on the way takes the entry out again. References go through `AssetContext` back to
 * `LoadAny`, so one load can start others. The same schemas serve to clone, overwrite and write
 * out assets.
 */
#include "engine/assets/data_asset.h"

#include <algorithm>
#include <map>
#include <memory>

#include <fmt/format.h>

#include "engine/assets/content.h"
#include "engine/scene/runtime.h"
#include "engine/scene/templates.h"

namespace eng {

namespace {
/// Assets name templates (weapon and shot templates of gear and level
/// tables) and other assets by path.
class AssetContext final : public LoadContext {
public:
    AssetContext() { strict = true; }
    // The prefix decides who loads the path; any other prefix gives null. A content error is
    // raised again at the reference, so that it points to the place that asked.
    Referent* Resolve(std::string_view path, const void*, const JsonIn& where) override {
        try {
            if (path.starts_with("templates/")) return &Templates::Get(path);
            if (path.starts_with("data/")) return &Assets::LoadAny(path);
        } catch (const ContentError& error) {
            where.Fail(error.what());
        }
        return nullptr;
    }
};
}  // namespace

namespace {

// Made on first use, so it does not depend on the order of static initialisation. The transparent
// comparison lets a string_view be looked up without building a string.
std::map<std::string, std::unique_ptr<DataAsset>, std::less<>>& Registry() {
    static std::map<std::string, std::unique_ptr<DataAsset>, std::less<>> registry;
    return registry;
}

// The caller owns the result until it is registered, and gets the class through `info`. An object
// of the wrong kind is deleted before `Fail`, which does not return.
DataAsset* MakeAsset(const JsonIn& className, const ClassInfo*& info) {
    info = ClassInfo::Find(className.String());
    if (!info) className.Fail(fmt::format("unknown class \"{}\"", className.String()));
    Referent* made = info->Create();
    auto* asset = dynamic_cast<DataAsset*>(made);
    if (!asset) {
        delete made;
        className.Fail(fmt::format("{} is no data asset", info->Name()));
    }
    return asset;
}

// `skip` is the one key that is not a field: a single asset names its class beside its fields,
// while a table names it once for all entries.
void ReadFields(DataAsset& asset, const ClassInfo& info, const JsonIn& object, LoadContext& context,
                std::string_view skip) {
    const SchemaBase* schema = info.Schema();
    if (!schema) return;
    object.ForEachMember([&](std::string_view key, const JsonIn& value) {
        if (key == skip) return;
        const SchemaBase::Field* field = schema->Find(key);
        if (!field) value.Fail(fmt::format("{} has no field \"{}\"", info.Name(), key));
        // A read-only key is accepted but not read; only an unknown key fails.
        if (!field->readOnly) field->read(&asset, value, context);
    });
}

}  // namespace

// "data/gear/axe" gives "axe". The view points into the asset's own path and must not outlive it.
std::string_view DataAsset::AssetName() const {
    std::string_view path(path_);
    std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// The copy is not registered and `OnEnableAsset` is not called on it; the caller owns it, although
// it comes as a reference. It keeps the path of the source.
DataAsset& DataAsset::Clone() const {
    Referent* made = class_->Create();
    auto* copy = dynamic_cast<DataAsset*>(made);
    if (!copy) {
        delete made;
        throw ContentError(fmt::format("{}: {} cannot be copied", path_, class_->Name()));
    }
    copy->class_ = class_;
    copy->path_ = path_;
    if (const SchemaBase* schema = class_->Schema()) schema->Copy(this, copy, CopyContext{});
    return *copy;
}

DataAsset& Assets::LoadAny(std::string_view path) {
    auto& registry = Registry();
    if (auto it = registry.find(path); it != registry.end()) return *it->second;

    std::size_t slash = path.rfind('/');
    // A file of its own comes before a table entry. With no data/gear/axe.json but a
    // data/gear.json, asking for "data/gear/axe" loads the whole gear table, and the entry is then
    // looked up again.
    if (!Content::Exists(path) && slash != std::string_view::npos && Content::Exists(path.substr(0, slash))) {
        LoadTable(path.substr(0, slash));
        if (auto it = registry.find(path); it != registry.end()) return *it->second;
        throw ContentError(
            fmt::format("{}: the table {} has no entry \"{}\"", path, path.substr(0, slash), path.substr(slash + 1)));
    }

    JsonDocument document = Content::ReadJson(path);
    JsonIn root = document.Root();
    if (!root.IsObject()) root.Fail("a data asset is an object");
    auto className = root.Find("class");
    if (!className) root.Fail("a data asset names its \"class\"");
    if (root.Find("entries")) root.Fail("this file is a table; name one of its entries");
    const ClassInfo* info = nullptr;
    DataAsset* asset = MakeAsset(*className, info);
    asset->class_ = info;
    asset->path_ = std::string(path);
    // Registered before reading, so that cyclic references find it.
    auto [it, inserted] = registry.emplace(std::string(path), std::unique_ptr<DataAsset>(asset));
    try {
        AssetContext context;
        ReadFields(*asset, *info, root, context, "class");
        context.RunDeferred();
    } catch (...) {
        // References may have added other assets meanwhile, but map insertions leave this iterator
        // valid. Erasing also frees the asset.
        registry.erase(it);
        throw;
    }
    // Called only once the fields are filled. If A and B name each other and A is loaded first, B
    // is enabled before A is.
    asset->OnEnableAsset();
    return *asset;
}

void Assets::LoadTable(std::string_view tablePath) {
    auto& registry = Registry();
    JsonDocument document = Content::ReadJson(tablePath);
    JsonIn root = document.Root();
    if (!root.IsObject()) root.Fail("a data asset is an object");
    auto className = root.Find("class");
    auto entries = root.Find("entries");
    if (!className || !entries || !entries->IsObject())
        root.Fail("a table names its \"class\" and holds an object of \"entries\"");
    // Only what this call registered, so that a failure leaves entries loaded earlier alone.
    std::vector<DataAsset*> made;
    try {
        AssetContext context;
        entries->ForEachMember([&](std::string_view key, const JsonIn& value) {
            std::string path = fmt::format("{}/{}", tablePath, key);
            // Reading an entry can lead back into this table. If a names b further down, the inner
            // call skips a and makes b, and the outer loop then skips b.
            if (registry.contains(path)) return;
            const ClassInfo* info = nullptr;
            DataAsset* asset = MakeAsset(*className, info);
            asset->class_ = info;
            asset->path_ = path;
            registry.emplace(path, std::unique_ptr<DataAsset>(asset));
            made.push_back(asset);
            if (!value.IsObject()) value.Fail("a table entry is an object of fields");
            ReadFields(*asset, *info, value, context, {});
        });
        context.RunDeferred();
    } catch (...) {
        for (DataAsset* asset : made) registry.erase(asset->path_);
        throw;
    }
    // Enabling waits until the whole table is read, so that an entry can look at its neighbours.
    for (DataAsset* asset : made) asset->OnEnableAsset();
}

// The registry takes ownership and deletes any other asset held under that path, so nothing may
// still point at the old one. `info` is kept by address and must outlive the asset.
void Assets::Adopt(std::string path, DataAsset* asset, const ClassInfo& info) {
    asset->path_ = path;
    asset->class_ = &info;
    Registry()[path].reset(asset);
}

// True as soon as the asset is registered, which is before its fields are read.
bool Assets::IsLoaded(std::string_view path) { return Registry().contains(path); }
// Nothing the engine keeps may outlive the assets it points at: the scenes go
// first, so that a component's last step (a save as it is disabled) still
// reads what it was given, then the cached templates.
void Assets::UnloadAll() {
    Runtime::Shutdown();
    Templates::UnloadAll();
    Registry().clear();
}

void Assets::ReadInto(DataAsset& asset, const JsonIn& in, bool strict) {
    const SchemaBase* schema = asset.Class().Schema();
    if (!schema) return;
    // Read into a copy and take it over only when the whole read succeeded.
    std::unique_ptr<DataAsset> scratch(&asset.Clone());
    LoadContext context;
    context.strict = strict;
    context.document = true;
    schema->Read(scratch.get(), in, context, asset.Class().Name());
    context.RunDeferred();
    // Copying in place keeps the asset's address, so references to it stay valid and see the new
    // values.
    schema->Copy(scratch.get(), &asset, CopyContext{});
}

// `writing` is the chain of assets being written, shared by nested calls. If A refers to B and B
// back to A, the inner A becomes null; an asset named twice side by side is written twice. One
// without a schema is also null.
void WriteAssetMembers(JsonOut out, const DataAsset& asset) {
    // An asset that refers back to one being written is left as null
    // rather than written without end.
    static std::vector<const DataAsset*> writing;
    if (std::find(writing.begin(), writing.end(), &asset) != writing.end() || !asset.Class().Schema()) {
        out.Null();
        return;
    }
    writing.push_back(&asset);
    try {
        asset.Class().Schema()->Write(&asset, out);
    } catch (...) {
        // Left on the chain, this asset would come out as null in every later write.
        writing.pop_back();
        throw;
    }
    writing.pop_back();
}

// Reads straight into the asset, without the scratch copy of `ReadInto`; deferred work stays in
// `context` for the caller to run.
void ReadAssetMembers(const JsonIn& in, DataAsset& asset, LoadContext& context) {
    if (const SchemaBase* schema = asset.Class().Schema()) schema->Read(&asset, in, context, asset.Class().Name());
}

void Assets::WrongClass(std::string_view path, const DataAsset& asset) {
    throw ContentError(fmt::format("{}: holds a {}, not the class asked for", path, asset.Class().Name()));
}

}  // namespace eng
