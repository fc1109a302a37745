/*
 * Walks a class's table of type-erased fields to read, write and copy its objects, and holds the
 * codec parts that need no template. Reading is driven by the JSON: each member's name is looked
 * up and its value handed to that field's function. Writing and copying go through the table in
 * declared order instead. Steps queued on the context during a read wait until RunDeferred is
 * called.
 */
#include "engine/core/schema.h"

#include <fmt/format.h>

namespace eng {

// The base context knows no tree, so every reference comes back null until a subclass overrides
// this.
Referent* LoadContext::Resolve(std::string_view, const void*, const JsonIn&) { return nullptr; }

void LoadContext::RunDeferred() {
    // Deferred steps may defer further steps.
    for (std::size_t i = 0; i < deferred.size(); ++i) {
        // Moved out first: a step that calls Defer can make the vector reallocate, which would
        // destroy the function while it runs.
        auto step = std::move(deferred[i]);
        step();
    }
    deferred.clear();
}

const SchemaBase::Field* SchemaBase::Find(std::string_view name) const {
    // The first match wins when two fields share a name.
    for (const Field& field : fields_)
        if (field.name == name) return &field;
    return nullptr;
}

const SchemaBase::Callable* SchemaBase::FindMethod(std::string_view name) const {
    for (const Callable& method : methods_)
        if (method.name == name) return &method;
    return nullptr;
}

void SchemaBase::Read(void* object, const JsonIn& in, LoadContext& context, std::string_view className) const {
    if (!in.IsObject()) in.Fail(fmt::format("expected an object for {}", className));
    in.ForEachMember([&](std::string_view key, const JsonIn& value) {
        const Field* field = Find(key);
        if (!field) {
            if (context.strict) value.Fail(fmt::format("{} has no field \"{}\"", className, key));
            return;
        }
        // Read-only fields have no read function to call, so they are skipped silently, even in a
        // strict context.
        if (field->readOnly || (field->wiring && context.document)) return;
        field->read(object, value, context);
    });
}

void SchemaBase::Write(const void* object, JsonOut out, bool ownOnly) const {
    out.EmptyObject();
    for (const Field& field : fields_) {
        if ((ownOnly && field.inherited) || field.wiring) continue;
        field.write(object, out.Member(field.name));
    }
}

void SchemaBase::Copy(const void* from, void* to, const CopyContext& context) const {
    // Read-only fields carry no copy function; wiring does, and is copied.
    for (const Field& field : fields_)
        if (field.copy) field.copy(from, to, context);
}

namespace detail {

void ReadFloats(const JsonIn& in, float* values, int count, const char* const* names) {
    if (in.IsArray()) {
        if (in.Size() != static_cast<std::size_t>(count)) in.Fail(fmt::format("expected {} numbers", count));
        for (int i = 0; i < count; ++i) values[i] = static_cast<float>(in[i].Number());
        return;
    }
    if (in.IsObject()) {
        // Names absent from the object keep their values: {"y": 2} read over (1, 1, 1) gives (1,
        // 2, 1).
        for (int i = 0; i < count; ++i)
            if (auto member = in.Find(names[i])) values[i] = static_cast<float>(member->Number());
        return;
    }
    if (in.IsNumber() && count >= 1) {
        float value = static_cast<float>(in.Number());
        for (int i = 0; i < count; ++i) values[i] = value;
        return;
    }
    in.Fail(fmt::format("expected {} numbers", count));
}

void WriteFloats(JsonOut out, const float* values, int count) {
    out.EmptyArray();
    for (int i = 0; i < count; ++i) out.Append().Float(values[i]);
}

}  // namespace detail

void Codec<Color>::Read(const JsonIn& in, Color& v, LoadContext&) {
    if (in.IsString()) {
        auto text = in.String();
        if (!ParseHtmlColor(text.data(), text.size(), v)) in.Fail(fmt::format("\"{}\" is no colour", text));
        return;
    }
    static const char* const names[] = {"r", "g", "b", "a"};
    // Starts from the current colour, so {"a": 0.5} changes alpha alone.
    float channels[4] = {v.r, v.g, v.b, v.a};
    // ReadFloats would reject three numbers when asked for four, so [r, g, b] is handled here and
    // made opaque.
    if (in.IsArray() && in.Size() == 3) {
        for (int i = 0; i < 3; ++i) channels[i] = static_cast<float>(in[i].Number());
        channels[3] = 1;
    } else {
        detail::ReadFloats(in, channels, 4, names);
    }
    v = {channels[0], channels[1], channels[2], channels[3]};
}

void Codec<Color>::JsonSchema(JsonOut out, SchemaDefinitions&) {
    // "#RRGGBB[AA]", a colour's name, [r, g, b, a] or {r, g, b, a}.
    JsonOut kinds = out.Member("type");
    for (const char* kind : {"string", "array", "object"}) kinds.Append().String(kind);
}

void Codec<Color>::Write(JsonOut out, const Color& v) {
    out.EmptyObject();
    out.Member("r").Float(v.r);
    out.Member("g").Float(v.g);
    out.Member("b").Float(v.b);
    out.Member("a").Float(v.a);
}

}  // namespace eng
