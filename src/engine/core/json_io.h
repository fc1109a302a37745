#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace eng {

/// A content or document problem, naming the file and the place in it.
class ContentError final : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class JsonDocument;

/// A read-only view of one value of a parsed document. Views stay valid as
/// long as their document. Errors thrown through `Fail` say where the value is.
class JsonIn {
public:
    bool IsNull() const;
    bool IsBool() const;
    bool IsNumber() const;
    bool IsString() const;
    bool IsArray() const;
    bool IsObject() const;

    bool Bool() const;
    double Number() const;
    std::int64_t Integer() const;
    std::string_view String() const;

    std::size_t Size() const;
    JsonIn operator[](std::size_t index) const;
    std::optional<JsonIn> Find(std::string_view key) const;
    void ForEachMember(const std::function<void(std::string_view key, const JsonIn& value)>& visit) const;

    /// The value as compact JSON text.
    std::string Dump() const;

    [[noreturn]] void Fail(std::string_view message) const;
    /// "file: /path/to/value".
    std::string Where() const;

private:
    friend class JsonDocument;
    friend class JsonOut;
    JsonIn(const JsonDocument* document, const void* node) : document_(document), node_(node) {}
    const JsonDocument* document_;
    const void* node_;
};

/// A writer positioned at one value of a document under construction.
class JsonOut {
public:
    void Null();
    void Bool(bool value);
    void Integer(std::int64_t value);
    /// Written as the shortest text that reads back to the same float.
    void Float(float value);
    void Number(double value);
    void String(std::string_view value);
    void Copy(const JsonIn& value);
    /// Makes this value an object (if it is not yet) and adds a member.
    JsonOut Member(std::string_view key);
    /// Makes this value an array (if it is not yet) and appends an element.
    JsonOut Append();
    void EmptyArray();
    void EmptyObject();

private:
    friend class JsonDocument;
    explicit JsonOut(void* node) : node_(node) {}
    void* node_;
};

/// An owned JSON document: parsed from text (comments allowed, and the bare
/// words Infinity, -Infinity and NaN as numbers) or built with a `JsonOut`.
class JsonDocument final {
public:
    JsonDocument();
    ~JsonDocument();
    JsonDocument(JsonDocument&&) noexcept;
    JsonDocument& operator=(JsonDocument&&) noexcept;

    /// Throws `ContentError` naming `file` on malformed text.
    static JsonDocument Parse(std::string_view text, std::string file = "<text>");
    static JsonDocument ParseFile(const std::string& path);

    /// Lays `layer` over this document: members of objects are added, arrays
    /// are appended to, notes (members starting with //) are skipped. A layer
    /// only adds: a value it would change throws `ContentError` naming both files.
    void Add(const JsonDocument& layer);

    JsonIn Root() const;
    JsonOut Writer();
    std::string Dump(int indent = -1) const;
    const std::string& File() const { return file_; }

private:
    friend class JsonIn;
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::string file_;
};

}  // namespace eng
