#pragma once

#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/class_info.h"
#include "engine/core/schema.h"

namespace eng {

/// A data asset: one shared, mutable instance per content file, found by
/// path ("data/levels/levels"). The file names its class and sets described
/// fields: `{"class": "SOLevelsData", "maps": [...]}`. Content files are never
/// written back; a saved document holds an asset's members instead
/// (`AssetWriting`). References between assets may be cyclic.
///
/// A table file holds many small assets of one class under one path:
/// `{"class": "SOText", "entries": {"Play": {"text": "Play"}}}` in
/// texts/menu.json gives the asset "texts/menu/Play".
class DataAsset : public Referent {
public:
    const std::string& AssetPath() const { return path_; }
    /// The last part of the path: an asset's own name.
    std::string_view AssetName() const;
    const ClassInfo& Class() const { return *class_; }

    /// Called once, after the asset's fields have been read.
    virtual void OnEnableAsset() {}

    /// A fresh instance of the same class with every described field copied.
    DataAsset& Clone() const;

private:
    friend class Assets;
    std::string path_;
    const ClassInfo* class_ = nullptr;
};

/// The registry of data assets.
class Assets final {
public:
    /// The asset at `path`, loaded on first use. Throws `ContentError` when
    /// the file is missing or malformed or holds another class.
    template <class T>
    static T& Load(std::string_view path) {
        static_assert(std::is_base_of_v<DataAsset, T>);
        DataAsset& asset = LoadAny(path);
        T* typed = dynamic_cast<T*>(&asset);
        if (!typed) WrongClass(path, asset);
        return *typed;
    }
    static DataAsset& LoadAny(std::string_view path);
    /// An asset made in code, registered under a path (tests, tools).
    template <class T>
    static T& Create(std::string path) {
        static_assert(std::is_base_of_v<DataAsset, T>);
        T* asset = new T();
        Adopt(std::move(path), asset, ClassOf<T>());
        return *asset;
    }
    static bool IsLoaded(std::string_view path);
    /// Drops every asset, and first every loaded template.
    static void UnloadAll();

    /// Fills an asset from a JSON document in place; on any failure it is left unchanged.
    static void ReadInto(DataAsset& asset, const JsonIn& in, bool strict);

    /// Loads every entry of a table file (content checks load them all).
    static void LoadTable(std::string_view tablePath);

private:
    static void Adopt(std::string path, DataAsset* asset, const ClassInfo& info);
    [[noreturn]] static void WrongClass(std::string_view path, const DataAsset& asset);
};

/// How asset references are written: content names them by path; saved
/// documents hold the referenced asset's own members instead.
struct AssetWriting {
    static inline bool inlineMembers = false;
    struct Inline {
        bool previous = inlineMembers;
        Inline() { inlineMembers = true; }
        ~Inline() { inlineMembers = previous; }
    };
};

void WriteAssetMembers(JsonOut out, const DataAsset& asset);
void ReadAssetMembers(const JsonIn& in, DataAsset& asset, LoadContext& context);

/// Assets referenced from fields are written as their path (or inline, see
/// `AssetWriting`); an object in the JSON fills the referenced asset in place.
template <class T>
requires std::is_base_of_v<DataAsset, T>
struct Codec<T*> {
    /// Content names the asset by its path.
    static void JsonSchema(JsonOut out, SchemaDefinitions&) { detail::ReferenceSchema(out); }
    static void Read(const JsonIn& in, T*& v, LoadContext& context) {
        if (in.IsNull()) {
            v = nullptr;
            return;
        }
        if (in.IsObject()) {
            if (v) ReadAssetMembers(in, *v, context);
            return;
        }
        std::string path(in.String());
        DataAsset* asset = nullptr;
        try {
            asset = &Assets::LoadAny(path);
        } catch (const ContentError& error) {
            in.Fail(error.what());
        }
        v = dynamic_cast<T*>(asset);
        if (!v) in.Fail("\"" + path + "\" is no " + std::string(ClassOf<T>().Name()));
    }
    static void Write(JsonOut out, T* v) {
        if (!v)
            out.Null();
        else if (AssetWriting::inlineMembers)
            WriteAssetMembers(out, *v);
        else
            out.String(v->AssetPath());
    }
    static void Copy(T* from, T*& to, const CopyContext&) { to = from; }
};

}  // namespace eng
