/*
 * Turns the field lists of described classes into JSON Schema text. GenerateSchema and
 * GenerateContentSchema each start a document and an empty SchemaDefinitions, then have the fields
 * write their schemas into the document. Enums and nested classes that go through the detail
 * helpers are entered in those shared definitions and leave a reference in their place. The
 * definitions are therefore written last, when no field is left that could add to them.
 */
#include "engine/core/json_schema.h"

#include <cxxabi.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <memory>
#include <numeric>

namespace eng {

void SchemaDefinitions::Write(JsonOut out) const {
    // Set first so that the result is {} when nothing was entered.
    out.EmptyObject();
    for (const auto& [name, definition] : entered_) out.Member(name).Copy(definition.Root());
}

namespace {

/// Own fields first, in declared order, then the inherited ones.
std::vector<const SchemaBase::Field*> GetMembers(const SchemaBase& schema) {
    std::vector<const SchemaBase::Field*> members;
    for (const SchemaBase::Field& field : schema.Fields())
        if (!field.inherited) members.push_back(&field);
    for (const SchemaBase::Field& field : schema.Fields())
        if (field.inherited) members.push_back(&field);
    return members;
}

// A field without a schema callback gets {}, which in JSON Schema accepts every value.
void Describe(const SchemaBase::Field& field, JsonOut out, SchemaDefinitions& definitions) {
    if (field.jsonSchema)
        field.jsonSchema(out, definitions);
    else
        out.EmptyObject();
}

}  // namespace

void GenerateTypeSchema(const SchemaBase& schema, JsonOut out, SchemaDefinitions& definitions) {
    // A writer points into its parent: each is used up before its sibling is added.
    out.Member("type").String("object");
    const std::vector<const SchemaBase::Field*> members = GetMembers(schema);
    JsonOut properties = out.Member("properties");
    // Written even before the first field, so a class without fields still gets an empty
    // "properties"; "required" is treated the same way below.
    properties.EmptyObject();
    for (const SchemaBase::Field* field : members) Describe(*field, properties.Member(field->name), definitions);
    JsonOut required = out.Member("required");
    required.EmptyArray();
    for (const SchemaBase::Field* field : members) required.Append().String(field->name);
}

std::string GenerateSchema(const SchemaBase& schema, std::string_view title) {
    SchemaDefinitions definitions;
    JsonDocument document;
    JsonOut root = document.Writer();
    GenerateTypeSchema(schema, root, definitions);
    root.Member("title").String(title);
    definitions.Write(root.Member("definitions"));
    return document.Dump(2);
}

std::string GenerateContentSchema(const SchemaBase& schema, std::string_view className) {
    SchemaDefinitions definitions;
    JsonDocument document;
    JsonOut root = document.Writer();
    root.Member("$schema").String("http://json-schema.org/draft-07/schema#");
    root.Member("type").String("object");
    {
        JsonOut properties = root.Member("properties");
        // "const" lets a file pass only when its "class" equals this exact name.
        properties.Member("class").Member("const").String(className);
        for (const SchemaBase::Field* field : GetMembers(schema)) {
            if (field->readOnly) continue;  // written, never read back
            Describe(*field, properties.Member(field->name), definitions);
        }
    }
    root.Member("required").Append().String("class");
    // Notes for whoever edits the file.
    root.Member("patternProperties").Member("^//").EmptyObject();
    // A member must now be listed in "properties" or start with //. A misspelled name is rejected,
    // and so is a read-only field, because the loop above left it out.
    root.Member("additionalProperties").Bool(false);
    root.Member("title").String(FormatTitle(className));
    definitions.Write(root.Member("definitions"));
    return document.Dump(2);
}

// Copies the text, putting a space before each capital that starts a word, then trims it and
// raises the first letter. In "maxHP" the H follows a small x and gets a space, while the P
// follows a capital and ends the text, so the result is "Max HP".
std::string FormatTitle(std::string_view title) {
    // The cast matters: the <cctype> functions are undefined for negative values, which a plain
    // char may hold.
    const auto upper = [](char c) { return std::isupper(static_cast<unsigned char>(c)) != 0; };
    const auto lower = [](char c) { return std::islower(static_cast<unsigned char>(c)) != 0; };
    std::string words;
    for (std::size_t i = 0; i < title.size(); ++i) {
        // A capital that starts a word: one before a small letter, or one after a small letter.
        const bool startsWord =
            i > 0 && upper(title[i]) && ((i + 1 < title.size() && lower(title[i + 1])) || lower(title[i - 1]));
        if (startsWord) words += ' ';
        words += title[i];
    }
    const auto first = words.find_first_not_of(" \t\n\r");
    // Empty or blank text ends here, so words[0] below always exists.
    if (first == std::string::npos) return {};
    words = words.substr(first, words.find_last_not_of(" \t\n\r") - first + 1);
    words[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(words[0])));
    return words;
}

namespace detail {

// Lists the names by ascending value. Indices are sorted instead of names, since names and values
// are matched by position: values 2, 0, 2 give the order 1, 0, 2, the stable sort keeping equal
// values as declared.
void DefineEnum(JsonOut out, SchemaDefinitions& definitions, const std::string& name, const EnumInfo& info) {
    definitions.Reference(out, name, [&](JsonOut definition) {
        definition.Member("type").String("string");
        std::vector<std::size_t> order(info.Count());
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(),
                         [&](std::size_t a, std::size_t b) { return info.Values()[a] < info.Values()[b]; });
        JsonOut names = definition.Member("enum");
        names.EmptyArray();
        for (std::size_t i : order) names.Append().String(info.Names()[i]);
    });
}

void ReferenceSchema(JsonOut out) {
    JsonOut kinds = out.Member("type");
    for (const char* kind : {"string", "null"}) kinds.Append().String(kind);
}

// "items" and "maxItems" bind only the array form. There is no lower limit, so a count of 2
// accepts [1] and [1, 2] but not [1, 2, 3].
void VectorSchema(JsonOut out, int count) {
    // Content writes [x, y], {"x": .., "y": ..} or one number for all.
    JsonOut kinds = out.Member("type");
    for (const char* kind : {"array", "object", "number"}) kinds.Append().String(kind);
    out.Member("items").Member("type").String("number");
    out.Member("maxItems").Integer(count);
}

// Reference marks the name as known before it runs this callback. A class that contains itself
// therefore finds its name taken and writes just a reference, where it would otherwise recurse
// without end.
void DefineObject(JsonOut out, SchemaDefinitions& definitions, const std::string& name, const SchemaBase& schema) {
    definitions.Reference(out, name, [&](JsonOut definition) { GenerateTypeSchema(schema, definition, definitions); });
}

std::string TypeNameOf(const std::type_info& type) {
    int status = 0;
    // The demangler returns a buffer from malloc, so it must be released with free, not delete.
    std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                    std::free);
    // Falls back to the mangled name when demangling fails.
    return status == 0 && readable ? std::string(readable.get()) : std::string(type.name());
}

}  // namespace detail

}  // namespace eng
