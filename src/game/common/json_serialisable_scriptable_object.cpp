/*
 * Writes an asset as JSON through its class's schema and fills an existing asset from such text,
 * with file helpers on top that log the path and throw when a file cannot be used. Both FromJson
 * overloads end in the same read, so they share one strictness setting.
 */
#include "game/common/json_serialisable_scriptable_object.h"

#include <fstream>
#include <sstream>

#include "engine/core/json_io.h"

namespace Drovenix {

std::string JsonSerialisableScriptableObject::ToJson() const {
    Settings settings = SerializeSettings();
    JsonDocument document;
    AssetWriting::Inline inlineAssets;
    // A class without a schema still yields a valid JSON document, an empty object.
    if (const SchemaBase* schema = Class().Schema())
        schema->Write(this, document.Writer(), settings.ownMembersOnly);
    else
        document.Writer().EmptyObject();
    return document.Dump(settings.indented ? 2 : -1);
}

void JsonSerialisableScriptableObject::FromJson(std::string_view json) {
    JsonDocument document = JsonDocument::Parse(json, std::string(AssetPath()));
    FromJson(document.Root());
}

void JsonSerialisableScriptableObject::FromJson(const JsonIn& object) {
    Assets::ReadInto(*this, object, DeserializeSettings().strict);
}

namespace detail {

void WriteJsonFile(const JsonSerialisableScriptableObject& asset, std::string_view className,
                   const std::string& filename) {
    LogInfo("[{}] Write file {}", className, filename);
    // Binary mode keeps the line ends exactly as ToJson produced them.
    std::ofstream out(filename, std::ios::binary | std::ios::trunc);
    if (!out) throw std::runtime_error("cannot write " + filename);
    out << asset.ToJson();
    if (!out) throw std::runtime_error("cannot write " + filename);
}

void ReadJsonFile(JsonSerialisableScriptableObject& asset, std::string_view className, const std::string& filename) {
    LogInfo("[{}] Read file {}", className, filename);
    std::ifstream in(filename, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + filename);
    std::stringstream text;
    // The whole file is gathered before parsing, and a file that cannot be opened has thrown by
    // now, with the asset untouched.
    text << in.rdbuf();
    asset.FromJson(text.str());
}

}  // namespace detail

}  // namespace Drovenix
