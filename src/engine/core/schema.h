#pragma once

#include <algorithm>
#include <array>
#include <charconv>
#include <concepts>
#include <cstdint>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/enum.h"
#include "engine/core/json_io.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace eng {

/// What a read needs beyond the JSON: where references point, whether
/// unknown members are errors (content) or skipped (documents), and the
/// steps that must wait until the whole tree exists.
class LoadContext {
public:
    virtual ~LoadContext() = default;
    bool strict = false;
    /// Reading a saved or downloaded document rather than content: wiring is left alone.
    bool document = false;
    /// The object whose fields are being read; relative references start here.
    const void* anchor = nullptr;

    /// Resolves a reference written in content ("./Child", "../Sibling",
    /// "/Root/Path", "templates/...", "data/..."); null when nothing is there.
    virtual Referent* Resolve(std::string_view path, const void* anchor, const JsonIn& where);
    void Defer(std::function<void()> step) { deferred.push_back(std::move(step)); }
    void RunDeferred();

    std::vector<std::function<void()>> deferred;
};

/// Old identity -> new object, for deep copies: references inside the copied
/// tree are remapped, those outside are shared.
struct CopyContext {
    std::unordered_map<ObjectId, Referent*> remap;

    Referent* Map(ObjectId id) const {
        auto it = remap.find(id);
        return it == remap.end() ? nullptr : it->second;
    }
};

/// Reading, writing and copying of one value type. Specialised for each
/// kind of field; records with a `Describe` use their schema. A codec may
/// also say what its JSON looks like, as a JSON Schema (`JsonSchema`); one
/// that doesn't accepts anything there.
template <class T, class Enable = void>
struct Codec;

template <class T>
concept Codable = requires {
    sizeof(Codec<T>);
};

class SchemaDefinitions;
class SchemaBase;

namespace detail {
void DefineEnum(JsonOut out, SchemaDefinitions& definitions, const std::string& name, const EnumInfo& info);
void VectorSchema(JsonOut out, int count);
void DefineObject(JsonOut out, SchemaDefinitions& definitions, const std::string& name, const SchemaBase& schema);
/// A path or name in content, or null for none.
void ReferenceSchema(JsonOut out);
/// A type's full name, as the compiler spells it in source.
std::string TypeNameOf(const std::type_info& type);
}  // namespace detail

/// The JSON Schema of a value of type V, written at `out`.
template <class V>
void JsonSchemaOf(JsonOut out, SchemaDefinitions& definitions) {
    if constexpr (requires { Codec<V>::JsonSchema(out, definitions); })
        Codec<V>::JsonSchema(out, definitions);
    else
        out.EmptyObject();
}

/// The described fields of one class, type-erased.
class SchemaBase {
public:
    struct Field {
        std::string name;
        bool readOnly = false;
        /// Declared by a base class and taken over with `Base`.
        bool inherited = false;
        /// Set by content and copied, but never part of a document.
        bool wiring = false;
        std::function<void(void*, const JsonIn&, LoadContext&)> read;
        std::function<void(const void*, JsonOut)> write;
        std::function<void(const void*, void*, const CopyContext&)> copy;
        /// Writes the JSON Schema of the field's value.
        void (*jsonSchema)(JsonOut, SchemaDefinitions&) = nullptr;
    };

    /// A method that content may call by name (a button's list of calls),
    /// with an optional constant written as text.
    struct Callable {
        std::string name;
        std::function<void(void*, std::string_view arg)> call;
    };

    const std::vector<Field>& Fields() const { return fields_; }
    const Field* Find(std::string_view name) const;
    const std::vector<Callable>& Methods() const { return methods_; }
    const Callable* FindMethod(std::string_view name) const;

    /// Fills `object` member by member; members absent from the JSON keep
    /// their values. Unknown members fail when the context is strict.
    void Read(void* object, const JsonIn& in, LoadContext& context, std::string_view className) const;
    /// Writes every field in declared order; `ownOnly` leaves out inherited ones.
    void Write(const void* object, JsonOut out, bool ownOnly = false) const;
    void Copy(const void* from, void* to, const CopyContext& context) const;

protected:
    std::vector<Field> fields_;
    std::vector<Callable> methods_;
};

namespace detail {
/// The constant of a described call, converted to the method's parameter.
template <class A>
A ParseCallArgument(std::string_view text) {
    if constexpr (std::is_same_v<A, std::string> || std::is_same_v<A, std::string_view>) {
        return A(text);
    } else if constexpr (std::is_same_v<A, bool>) {
        return text == "true" || text == "1";
    } else if constexpr (Described<A>) {
        if (auto parsed = ParseEnum<A>(text)) return *parsed;
        throw std::invalid_argument("unknown " + std::string(InfoOf<A>().TypeName()) + " \"" + std::string(text) +
                                    "\"");
    } else {
        static_assert(std::is_arithmetic_v<A>, "a described method takes no argument, or text, a number or a flag");
        A value{};
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (error != std::errc() || end != text.data() + text.size())
            throw std::invalid_argument("\"" + std::string(text) + "\" is no number");
        return value;
    }
}
}  // namespace detail

template <class T>
class Schema final : public SchemaBase {
public:
    template <class V, class C>
    requires std::is_base_of_v<C, T> Schema& Field(std::string_view name, V C::*member) {
        static_assert(Codable<V>, "no Codec for this field type");
        return Add<Codec<V>>(
            name, [member](auto& object) -> auto& { return object.*member; });
    }

    /// A field of a record the object holds (one of a boss's two dashes,
    /// say), under the object's own name: content and documents see it as the
    /// object's field.
    template <class V, class R, class C>
    requires std::is_base_of_v<C, T> Schema& Field(std::string_view name, R C::*record, V R::*member) {
        static_assert(Codable<V>, "no Codec for this field type");
        return Add<Codec<V>>(
            name, [ record, member ](auto& object) -> auto& { return (object.*record).*member; });
    }

    /// Likewise a field of a record within a held record (a card's button).
    template <class V, class S, class R, class C>
    requires std::is_base_of_v<C, T> Schema& Field(std::string_view name, R C::*record, S R::*inner, V S::*member) {
        static_assert(Codable<V>, "no Codec for this field type");
        return Add<Codec<V>>(
            name, [ record, inner, member ](auto& object) -> auto& { return ((object.*record).*inner).*member; });
    }

    /// A reference to other assets that content sets up (a catalogue, a
    /// neighbouring table): copied with the object, never in its documents.
    template <class V, class C>
    requires std::is_base_of_v<C, T> Schema& Wiring(std::string_view name, V C::*member) {
        Field(name, member);
        fields_.back().wiring = true;
        return *this;
    }

    /// A field read and written by another codec than its type's own (a
    /// date that writes its minimum as an empty text, say).
    template <class Using, class V, class C>
    requires std::is_base_of_v<C, T> Schema& FieldAs(std::string_view name, V C::*member) {
        return Add<Using>(
            name, [member](auto& object) -> auto& { return object.*member; });
    }

    /// A value with behaviour: read through the setter, written from the getter.
    template <class G, class S>
    Schema& Property(std::string_view name, G getter, S setter) {
        using V = std::remove_cvref_t<std::invoke_result_t<G, const T&>>;
        SchemaBase::Field field;
        field.name = name;
        field.read = [getter, setter](void* o, const JsonIn& in, LoadContext& context) {
            T& object = *static_cast<T*>(o);
            V value = std::invoke(getter, std::as_const(object));
            Codec<V>::Read(in, value, context);
            std::invoke(setter, object, value);
        };
        field.write = [getter](const void* o, JsonOut out) {
            Codec<V>::Write(out, std::invoke(getter, *static_cast<const T*>(o)));
        };
        field.copy = [getter, setter](const void* from, void* to, const CopyContext& context) {
            V value{};
            Codec<V>::Copy(std::invoke(getter, *static_cast<const T*>(from)), value, context);
            std::invoke(setter, *static_cast<T*>(to), value);
        };
        field.jsonSchema = &JsonSchemaOf<V>;
        fields_.push_back(std::move(field));
        return *this;
    }

    /// Written, never read or copied.
    template <class G>
    Schema& ReadOnly(std::string_view name, G getter) {
        using V = std::remove_cvref_t<std::invoke_result_t<G, const T&>>;
        SchemaBase::Field field;
        field.name = name;
        field.readOnly = true;
        field.write = [getter](const void* o, JsonOut out) {
            Codec<V>::Write(out, std::invoke(getter, *static_cast<const T*>(o)));
        };
        field.jsonSchema = &JsonSchemaOf<V>;
        fields_.push_back(std::move(field));
        return *this;
    }

    /// A method that content may call by name, taking nothing or one constant.
    template <class R, class C, class... A>
    requires(std::is_base_of_v<C, T> && sizeof...(A) <= 1) Schema& Method(std::string_view name, R (C::*method)(A...)) {
        methods_.push_back({std::string(name), [method](void* o, std::string_view arg) {
                                T& object = *static_cast<T*>(o);
                                if constexpr (sizeof...(A) == 0)
                                    (object.*method)();
                                else
                                    (object.*method)(detail::ParseCallArgument<std::remove_cvref_t<A>...>(arg));
                            }});
        return *this;
    }

    /// Takes over the described fields and methods of a base class, first.
    template <class B>
    requires std::is_base_of_v<B, T> Schema& Base();

private:
    /// A field that `Using` reads, writes and copies at `access(object)`, a
    /// reference into a T (const or not).
    template <class Using, class Access>
    Schema& Add(std::string_view name, Access access) {
        SchemaBase::Field field;
        field.name = name;
        field.read = [access](void* o, const JsonIn& in, LoadContext& context) {
            Using::Read(in, access(*static_cast<T*>(o)), context);
        };
        field.write = [access](const void* o, JsonOut out) { Using::Write(out, access(*static_cast<const T*>(o))); };
        field.copy = [access](const void* from, void* to, const CopyContext& context) {
            Using::Copy(access(*static_cast<const T*>(from)), access(*static_cast<T*>(to)), context);
        };
        using V = std::remove_cvref_t<decltype(access(std::declval<T&>()))>;
        if constexpr (requires(JsonOut out, SchemaDefinitions & definitions) { Using::JsonSchema(out, definitions); })
            field.jsonSchema = &Using::JsonSchema;
        else
            field.jsonSchema = &JsonSchemaOf<V>;
        fields_.push_back(std::move(field));
        return *this;
    }
};

template <class T>
concept HasDescribe = requires(Schema<T>& schema) {
    T::Describe(schema);
};

/// The schema of T, built once from `T::Describe`.
template <HasDescribe T>
const Schema<T>& SchemaOf() {
    static const Schema<T> schema = [] {
        Schema<T> s;
        T::Describe(s);
        return s;
    }();
    return schema;
}

template <class T>
template <class B>
requires std::is_base_of_v<B, T> Schema<T>
&Schema<T>::Base() {
    for (const SchemaBase::Field& base : SchemaOf<B>().Fields()) {
        SchemaBase::Field field = base;
        field.inherited = true;
        // The base's accessors take a B*; adjust from T* first.
        if (base.read)
            field.read = [read = base.read](void* o, const JsonIn& in, LoadContext& context) {
                read(static_cast<B*>(static_cast<T*>(o)), in, context);
            };
        field.write = [write = base.write](const void* o, JsonOut out) {
            write(static_cast<const B*>(static_cast<const T*>(o)), out);
        };
        if (base.copy)
            field.copy = [copy = base.copy](const void* from, void* to, const CopyContext& context) {
                copy(static_cast<const B*>(static_cast<const T*>(from)), static_cast<B*>(static_cast<T*>(to)), context);
            };
        fields_.insert(fields_.end(), std::move(field));
    }
    for (const SchemaBase::Callable& base : SchemaOf<B>().Methods()) {
        methods_.push_back({base.name, [call = base.call](void* o, std::string_view arg) {
                                call(static_cast<B*>(static_cast<T*>(o)), arg);
                            }});
    }
    return *this;
}

// ---- Codecs of the basic kinds -------------------------------------------------

template <>
struct Codec<bool> {
    static void Read(const JsonIn& in, bool& v, LoadContext&) { v = in.IsNumber() ? in.Number() != 0 : in.Bool(); }
    static void Write(JsonOut out, bool v) { out.Bool(v); }
    static void Copy(bool from, bool& to, const CopyContext&) { to = from; }
    static void JsonSchema(JsonOut out, SchemaDefinitions&) { out.Member("type").String("boolean"); }
};

template <class T>
requires(std::is_integral_v<T> && !std::is_same_v<T, bool>) struct Codec<T> {
    static void Read(const JsonIn& in, T& v, LoadContext&) {
        std::int64_t value = in.Integer();
        if constexpr (std::is_signed_v<T>) {
            v = static_cast<T>(
                std::clamp<std::int64_t>(value, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
        } else {
            v = value < 0 ? 0
                          : static_cast<T>(std::min<std::uint64_t>(static_cast<std::uint64_t>(value),
                                                                   std::numeric_limits<T>::max()));
        }
    }
    static void Write(JsonOut out, T v) { out.Integer(static_cast<std::int64_t>(v)); }
    static void Copy(T from, T& to, const CopyContext&) { to = from; }
    static void JsonSchema(JsonOut out, SchemaDefinitions&) { out.Member("type").String("integer"); }
};

template <>
struct Codec<float> {
    static void Read(const JsonIn& in, float& v, LoadContext&) { v = static_cast<float>(in.Number()); }
    static void Write(JsonOut out, float v) { out.Float(v); }
    static void Copy(float from, float& to, const CopyContext&) { to = from; }
    static void JsonSchema(JsonOut out, SchemaDefinitions&) { out.Member("type").String("number"); }
};

template <>
struct Codec<double> {
    static void Read(const JsonIn& in, double& v, LoadContext&) { v = in.Number(); }
    static void Write(JsonOut out, double v) { out.Number(v); }
    static void Copy(double from, double& to, const CopyContext&) { to = from; }
    static void JsonSchema(JsonOut out, SchemaDefinitions&) { out.Member("type").String("number"); }
};

template <>
struct Codec<std::string> {
    static void Read(const JsonIn& in, std::string& v, LoadContext&) {
        v = in.IsNull() ? std::string() : std::string(in.String());
    }
    static void Write(JsonOut out, const std::string& v) { out.String(v); }
    static void Copy(const std::string& from, std::string& to, const CopyContext&) { to = from; }
    static void JsonSchema(JsonOut out, SchemaDefinitions&) { out.Member("type").String("string"); }
};

template <Described E>
struct Codec<E> {
    static void Read(const JsonIn& in, E& v, LoadContext&) {
        if (in.IsNumber()) {
            v = static_cast<E>(in.Integer());
            return;
        }
        auto parsed = ParseEnum<E>(in.String());
        if (!parsed)
            in.Fail("unknown " + std::string(InfoOf<E>().TypeName()) + " \"" + std::string(in.String()) + "\"");
        v = *parsed;
    }
    static void Write(JsonOut out, E v) {
        auto name = NameOf(v);
        if (name.empty())
            out.Integer(static_cast<std::int64_t>(v));
        else
            out.String(name);
    }
    static void Copy(E from, E& to, const CopyContext&) { to = from; }
    /// A reference to the enumeration's names, in the order of their values.
    static void JsonSchema(JsonOut out, SchemaDefinitions& definitions) {
        detail::DefineEnum(out, definitions, detail::TypeNameOf(typeid(E)), InfoOf<E>());
    }
};

namespace detail {
void ReadFloats(const JsonIn& in, float* values, int count, const char* const* names);
void WriteFloats(JsonOut out, const float* values, int count);
}  // namespace detail

template <>
struct Codec<Vec2> {
    static void Read(const JsonIn& in, Vec2& v, LoadContext&) {
        static const char* const names[] = {"x", "y"};
        detail::ReadFloats(in, &v.x, 2, names);
    }
    static void Write(JsonOut out, const Vec2& v) { detail::WriteFloats(out, &v.x, 2); }
    static void Copy(const Vec2& from, Vec2& to, const CopyContext&) { to = from; }
    static void JsonSchema(JsonOut out, SchemaDefinitions&) { detail::VectorSchema(out, 2); }
};

template <>
struct Codec<Vec3> {
    static void Read(const JsonIn& in, Vec3& v, LoadContext&) {
        static const char* const names[] = {"x", "y", "z"};
        detail::ReadFloats(in, &v.x, 3, names);
    }
    static void Write(JsonOut out, const Vec3& v) { detail::WriteFloats(out, &v.x, 3); }
    static void Copy(const Vec3& from, Vec3& to, const CopyContext&) { to = from; }
    static void JsonSchema(JsonOut out, SchemaDefinitions&) { detail::VectorSchema(out, 3); }
};

template <>
struct Codec<Vec4> {
    static void Read(const JsonIn& in, Vec4& v, LoadContext&) {
        static const char* const names[] = {"x", "y", "z", "w"};
        detail::ReadFloats(in, &v.x, 4, names);
    }
    static void Write(JsonOut out, const Vec4& v) { detail::WriteFloats(out, &v.x, 4); }
    static void Copy(const Vec4& from, Vec4& to, const CopyContext&) { to = from; }
    static void JsonSchema(JsonOut out, SchemaDefinitions&) { detail::VectorSchema(out, 4); }
};

/// Colours read "#RRGGBB[AA]", a colour name, [r, g, b, a] or {r, g, b, a}.
template <>
struct Codec<Color> {
    static void Read(const JsonIn& in, Color& v, LoadContext&);
    static void Write(JsonOut out, const Color& v);
    static void Copy(const Color& from, Color& to, const CopyContext&) { to = from; }
    static void JsonSchema(JsonOut out, SchemaDefinitions&);
};

/// Lists read whole: the list in the JSON replaces the one held.
template <class T, class A>
struct Codec<std::vector<T, A>> {
    static void Read(const JsonIn& in, std::vector<T, A>& v, LoadContext& context) {
        if (in.IsNull()) {
            v.clear();
            return;
        }
        if (!in.IsArray()) in.Fail("expected an array");
        // Read in place: references inside elements are resolved later and
        // point at the elements themselves.
        v.clear();
        v.resize(in.Size());
        for (std::size_t i = 0; i < v.size(); ++i) Codec<T>::Read(in[i], v[i], context);
    }
    static void Write(JsonOut out, const std::vector<T, A>& v) {
        out.EmptyArray();
        for (const auto& element : v) Codec<T>::Write(out.Append(), element);
    }
    static void Copy(const std::vector<T, A>& from, std::vector<T, A>& to, const CopyContext& context) {
        to.resize(from.size());
        for (std::size_t i = 0; i < from.size(); ++i) {
            if constexpr (std::is_same_v<T, bool>) {
                bool value = from[i];
                to[i] = value;
            } else {
                Codec<T>::Copy(from[i], to[i], context);
            }
        }
    }
    static void JsonSchema(JsonOut out, SchemaDefinitions& definitions) {
        out.Member("type").String("array");
        JsonSchemaOf<T>(out.Member("items"), definitions);
    }
};

template <class A>
struct Codec<std::vector<bool, A>> {
    static void Read(const JsonIn& in, std::vector<bool, A>& v, LoadContext&) {
        if (!in.IsArray()) in.Fail("expected an array");
        std::vector<bool, A> fresh(in.Size());
        for (std::size_t i = 0; i < fresh.size(); ++i) fresh[i] = in[i].Bool();
        v = std::move(fresh);
    }
    static void Write(JsonOut out, const std::vector<bool, A>& v) {
        out.EmptyArray();
        for (bool element : v) out.Append().Bool(element);
    }
    static void Copy(const std::vector<bool, A>& from, std::vector<bool, A>& to, const CopyContext&) { to = from; }
    static void JsonSchema(JsonOut out, SchemaDefinitions& definitions) {
        out.Member("type").String("array");
        JsonSchemaOf<bool>(out.Member("items"), definitions);
    }
};

/// Fixed-length arrays: a shorter JSON list fills the front, a longer one
/// is cut to the length.
template <class T, std::size_t N>
struct Codec<std::array<T, N>> {
    static void Read(const JsonIn& in, std::array<T, N>& v, LoadContext& context) {
        if (!in.IsArray()) in.Fail("expected an array");
        std::size_t count = std::min(N, in.Size());
        for (std::size_t i = 0; i < count; ++i) Codec<T>::Read(in[i], v[i], context);
    }
    static void Write(JsonOut out, const std::array<T, N>& v) {
        out.EmptyArray();
        for (const auto& element : v) Codec<T>::Write(out.Append(), element);
    }
    static void Copy(const std::array<T, N>& from, std::array<T, N>& to, const CopyContext& context) {
        for (std::size_t i = 0; i < N; ++i) Codec<T>::Copy(from[i], to[i], context);
    }
    static void JsonSchema(JsonOut out, SchemaDefinitions& definitions) {
        out.Member("type").String("array");
        JsonSchemaOf<T>(out.Member("items"), definitions);
        out.Member("maxItems").Integer(static_cast<std::int64_t>(N));
    }
};

/// Records: nested objects are filled member by member, in place.
template <HasDescribe T>
requires(!std::is_base_of_v<Referent, T>) struct Codec<T> {
    static void Read(const JsonIn& in, T& v, LoadContext& context) {
        if (in.IsNull()) return;
        SchemaOf<T>().Read(&v, in, context, typeid(T).name());
    }
    static void Write(JsonOut out, const T& v) { SchemaOf<T>().Write(&v, out); }
    static void Copy(const T& from, T& to, const CopyContext& context) { SchemaOf<T>().Copy(&from, &to, context); }
    /// A reference to the record's definition, entered once.
    static void JsonSchema(JsonOut out, SchemaDefinitions& definitions) {
        detail::DefineObject(out, definitions, detail::TypeNameOf(typeid(T)), SchemaOf<T>());
    }
};

}  // namespace eng
