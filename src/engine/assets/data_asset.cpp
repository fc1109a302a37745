#include "engine/assets/data_asset.h"

#include <algorithm>
#include <map>
#include <memory>

#include <fmt/format.h>

#include "engine/assets/content.h"

namespace eng {

namespace {

std::map<std::string, std::unique_ptr<DataAsset>, std::less<>>& Registry() {
    static std::map<std::string, std::unique_ptr<DataAsset>, std::less<>> registry;
    return registry;
}

}  // namespace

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

    JsonDocument document = JsonDocument::ParseFile(Content::JsonPath(path).string());
    JsonIn root = document.Root();
    if (!root.IsObject()) root.Fail("a data asset is an object");
    auto className = root.Find("class");
    if (!className) root.Fail("a data asset names its \"class\"");
    const ClassInfo* info = ClassInfo::Find(className->String());
    if (!info) className->Fail(fmt::format("unknown class \"{}\"", className->String()));
    Referent* made = info->Create();
    auto* asset = dynamic_cast<DataAsset*>(made);
    if (!asset) {
        delete made;
        className->Fail(fmt::format("{} is no data asset", info->Name()));
    }
    asset->class_ = info;
    asset->path_ = std::string(path);
    // Registered before reading, so that cyclic references find it.
    auto [it, inserted] = registry.emplace(std::string(path), std::unique_ptr<DataAsset>(asset));
    try {
        LoadContext context;
        context.strict = true;
        if (const SchemaBase* schema = info->Schema()) {
            root.ForEachMember([&](std::string_view key, const JsonIn& value) {
                if (key == "class") return;
                const SchemaBase::Field* field = schema->Find(key);
                if (!field) value.Fail(fmt::format("{} has no field \"{}\"", info->Name(), key));
                if (!field->readOnly) field->read(asset, value, context);
            });
        }
        context.RunDeferred();
    } catch (...) {
        registry.erase(it);
        throw;
    }
    asset->OnEnableAsset();
    return *asset;
}

void Assets::Adopt(std::string path, DataAsset* asset, const ClassInfo& info) {
    asset->path_ = path;
    asset->class_ = &info;
    Registry()[path].reset(asset);
}

bool Assets::IsLoaded(std::string_view path) { return Registry().contains(path); }
void Assets::UnloadAll() { Registry().clear(); }

void Assets::ReadInto(DataAsset& asset, const JsonIn& in, bool strict) {
    const SchemaBase* schema = asset.Class().Schema();
    if (!schema) return;
    // Read into a copy and take it over only when the whole read succeeded.
    std::unique_ptr<DataAsset> scratch(&asset.Clone());
    LoadContext context;
    context.strict = strict;
    schema->Read(scratch.get(), in, context, asset.Class().Name());
    context.RunDeferred();
    schema->Copy(scratch.get(), &asset, CopyContext{});
}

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
        writing.pop_back();
        throw;
    }
    writing.pop_back();
}

void ReadAssetMembers(const JsonIn& in, DataAsset& asset, LoadContext& context) {
    if (const SchemaBase* schema = asset.Class().Schema()) schema->Read(&asset, in, context, asset.Class().Name());
}

void Assets::WrongClass(std::string_view path, const DataAsset& asset) {
    throw ContentError(fmt::format("{}: holds a {}, not the class asked for", path, asset.Class().Name()));
}

}  // namespace eng
