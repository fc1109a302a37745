/*
 * Reads, writes and merges JSON trees behind small handles, keeping the JSON library's types out
 * of the interface. A JsonDocument owns the tree; JsonIn and JsonOut hold untyped pointers to
 * nodes inside it, so they are usable only while the tree lives and the node stays put. Text
 * passes through QuoteBareWords before parsing, and the number readers turn the quoted words back
 * into non-finite values. A reader that meets the wrong kind of node throws a ContentError through
 * Fail, which finds the node's path by searching the tree from its root.
 */
#include "engine/core/json_io.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace eng {

using Json = nlohmann::ordered_json;

// Moving a document hands this object over, so the root keeps its address. A JsonIn also points to
// the JsonDocument itself, which does change address in a move.
struct JsonDocument::Impl {
    Json root;
};

namespace {

const Json& N(const void* node) { return *static_cast<const Json*>(node); }
Json& W(void* node) { return *static_cast<Json*>(node); }

// JSON has no infinities; content writes them as bare words. They become
// strings that the number readers accept.
std::string QuoteBareWords(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            out += c;
            // An escape is copied as a pair, so that \" does not end the string.
            if (c == '\\' && i + 1 < text.size())
                out += text[++i];
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
            out += c;
            continue;
        }
        // Comments are copied unchanged, since a quote or a bare word inside one must not be acted
        // on; the parser skips them later. An unclosed comment runs to the end of the text.
        if (c == '/' && i + 1 < text.size() && (text[i + 1] == '/' || text[i + 1] == '*')) {
            std::size_t end = text[i + 1] == '/' ? text.find('\n', i) : text.find("*/", i + 2);
            end = end == std::string_view::npos ? text.size() : end + (text[i + 1] == '/' ? 0 : 2);
            out.append(text.substr(i, end - i));
            // The loop's own increment then lands on the first character after the comment.
            i = end - 1;
            continue;
        }
        for (std::string_view word : {"-Infinity", "Infinity", "NaN"}) {
            if (text.substr(i).starts_with(word)) {
                out += '"';
                out += word;
                out += '"';
                i += word.size() - 1;
                goto next;
            }
        }
        out += c;
    next:;
    }
    return out;
}

// Depth-first search for a node by address, not by equal value. On success the path is left in
// place, such as "/a/1" for the second element of "a"; on failure it is cut back to its length on
// entry. The root itself gives an empty path.
bool FindPath(const Json& at, const Json* target, std::string& path) {
    if (&at == target) return true;
    if (at.is_object()) {
        for (auto it = at.begin(); it != at.end(); ++it) {
            std::size_t mark = path.size();
            path += '/';
            path += it.key();
            if (FindPath(it.value(), target, path)) return true;
            path.resize(mark);
        }
    } else if (at.is_array()) {
        for (std::size_t i = 0; i < at.size(); ++i) {
            std::size_t mark = path.size();
            path += '/';
            path += std::to_string(i);
            if (FindPath(at[i], target, path)) return true;
            path.resize(mark);
        }
    }
    return false;
}

const char* KindName(const Json& j) {
    switch (j.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::boolean:
            return "a boolean";
        case Json::value_t::string:
            return "a string";
        case Json::value_t::array:
            return "an array";
        case Json::value_t::object:
            return "an object";
        default:
            return "a number";
    }
}

}  // namespace

bool JsonIn::IsNull() const { return N(node_).is_null(); }
bool JsonIn::IsBool() const { return N(node_).is_boolean(); }
// The three words count as numbers even though they are stored as strings, so IsString is true for
// them as well.
bool JsonIn::IsNumber() const {
    const Json& j = N(node_);
    if (j.is_number()) return true;
    if (!j.is_string()) return false;
    const auto& s = j.get_ref<const std::string&>();
    return s == "Infinity" || s == "-Infinity" || s == "NaN";
}
bool JsonIn::IsString() const { return N(node_).is_string(); }
bool JsonIn::IsArray() const { return N(node_).is_array(); }
bool JsonIn::IsObject() const { return N(node_).is_object(); }

bool JsonIn::Bool() const {
    const Json& j = N(node_);
    if (!j.is_boolean()) Fail(fmt::format("expected true or false, found {}", KindName(j)));
    return j.get<bool>();
}

double JsonIn::Number() const {
    const Json& j = N(node_);
    if (j.is_number()) return j.get<double>();
    if (j.is_string()) {
        const auto& s = j.get_ref<const std::string&>();
        if (s == "Infinity") return std::numeric_limits<double>::infinity();
        if (s == "-Infinity") return -std::numeric_limits<double>::infinity();
        if (s == "NaN") return std::numeric_limits<double>::quiet_NaN();
    }
    Fail(fmt::format("expected a number, found {}", KindName(j)));
}

std::int64_t JsonIn::Integer() const {
    const Json& j = N(node_);
    if (j.is_number_integer()) return j.get<std::int64_t>();
    if (j.is_number_unsigned()) {
        auto u = j.get<std::uint64_t>();
        return u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())
                   ? std::numeric_limits<std::int64_t>::max()
                   : static_cast<std::int64_t>(u);
    }
    // Fractions are cut toward zero: 2.9 gives 2 and -2.9 gives -2. The bounds are 2^63 and its
    // negative; they are checked first because converting a double outside the target's range is
    // undefined. Infinities end up at the limits.
    double d = Number();
    if (std::isnan(d)) return 0;
    if (d >= 9.2233720368547758e18) return std::numeric_limits<std::int64_t>::max();
    if (d <= -9.2233720368547758e18) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(d);
}

// The view points into the node's own string, so it is valid only until that node is changed or
// destroyed.
std::string_view JsonIn::String() const {
    const Json& j = N(node_);
    if (!j.is_string()) Fail(fmt::format("expected a string, found {}", KindName(j)));
    return j.get_ref<const std::string&>();
}

std::size_t JsonIn::Size() const {
    const Json& j = N(node_);
    return j.is_array() || j.is_object() ? j.size() : 0;
}

JsonIn JsonIn::operator[](std::size_t index) const {
    const Json& j = N(node_);
    // The library does not check the index of a const access, so it is checked here.
    if (!j.is_array() || index >= j.size()) Fail(fmt::format("no element {}", index));
    return JsonIn(document_, &j[index]);
}

// A missing key and a node that is no object both give nullopt, while a member set to null is
// found and answers IsNull.
std::optional<JsonIn> JsonIn::Find(std::string_view key) const {
    const Json& j = N(node_);
    if (!j.is_object()) return std::nullopt;
    auto it = j.find(key);
    if (it == j.end()) return std::nullopt;
    return JsonIn(document_, &*it);
}

// Members are visited in the order they were inserted, because the ordered JSON type is used.
void JsonIn::ForEachMember(const std::function<void(std::string_view, const JsonIn&)>& visit) const {
    const Json& j = N(node_);
    if (!j.is_object()) Fail(fmt::format("expected an object, found {}", KindName(j)));
    for (auto it = j.begin(); it != j.end(); ++it) visit(it.key(), JsonIn(document_, &it.value()));
}

std::string JsonIn::Dump() const { return N(node_).dump(); }

// Without a document there is no root to search from, so the result is "<json>: /" whatever the
// node is.
std::string JsonIn::Where() const {
    std::string path;
    if (document_) FindPath(document_->impl_->root, static_cast<const Json*>(node_), path);
    return fmt::format("{}: {}", document_ ? document_->File() : std::string("<json>"), path.empty() ? "/" : path);
}

void JsonIn::Fail(std::string_view message) const { throw ContentError(fmt::format("{}: {}", Where(), message)); }

void JsonOut::Null() { W(node_) = nullptr; }
void JsonOut::Bool(bool value) { W(node_) = value; }
void JsonOut::Integer(std::int64_t value) { W(node_) = value; }

void JsonOut::Float(float value) {
    if (!std::isfinite(value)) {
        W(node_) = std::isnan(value) ? "NaN" : (value > 0 ? "Infinity" : "-Infinity");
        return;
    }
    // The shortest text that reads back as the same float is parsed again as a double, so 0.1f is
    // stored as 0.1 and not as 0.10000000149011612. to_chars writes no terminator, hence the
    // string made for strtod.
    char buffer[32];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    (void)error;
    W(node_) = std::strtod(std::string(buffer, end).c_str(), nullptr);
}

void JsonOut::Number(double value) {
    // The library would print a non-finite number as null; the words survive a dump and are
    // accepted by JsonIn::Number.
    if (!std::isfinite(value)) {
        W(node_) = std::isnan(value) ? "NaN" : (value > 0 ? "Infinity" : "-Infinity");
        return;
    }
    W(node_) = value;
}

void JsonOut::String(std::string_view value) { W(node_) = std::string(value); }
void JsonOut::Copy(const JsonIn& value) { W(node_) = N(value.node_); }

// A node of another kind is replaced by an empty object, losing its content. An existing key gives
// back its present node. Adding a key may move the object's other members in memory, so finish
// with one member's handle before adding the next.
JsonOut JsonOut::Member(std::string_view key) {
    Json& j = W(node_);
    if (!j.is_object()) j = Json::object();
    return JsonOut(&j[std::string(key)]);
}

JsonOut JsonOut::Append() {
    Json& j = W(node_);
    if (!j.is_array()) j = Json::array();
    // The new element starts as null until it is written. Growing the array may move earlier
    // elements, which ends the use of their handles.
    j.push_back(nullptr);
    return JsonOut(&j.back());
}

// Needed for a list that may get no items: without it the node would stay null, and JsonArrayText
// would return "null" instead of "[]".
void JsonOut::EmptyArray() { W(node_) = Json::array(); }
void JsonOut::EmptyObject() { W(node_) = Json::object(); }

JsonDocument::JsonDocument() : impl_(std::make_unique<Impl>()) {}
// The destructor and moves are defined here because they need the complete Impl.
JsonDocument::~JsonDocument() = default;
JsonDocument::JsonDocument(JsonDocument&&) noexcept = default;
JsonDocument& JsonDocument::operator=(JsonDocument&&) noexcept = default;

JsonDocument JsonDocument::Parse(std::string_view text, std::string file) {
    JsonDocument document;
    document.file_ = std::move(file);
    try {
        // The last two arguments make the parser throw on errors and skip comments.
        document.impl_->root = Json::parse(QuoteBareWords(text), nullptr, true, true);
    } catch (const Json::parse_error& error) {
        std::string what = error.what();
        // Cuts off the library's bracketed error tag and keeps the readable part.
        auto colon = what.find("] ");
        throw ContentError(fmt::format("{}: malformed JSON: {}", document.file_,
                                       colon == std::string::npos ? what : what.substr(colon + 2)));
    }
    return document;
}

JsonDocument JsonDocument::ParseFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ContentError(fmt::format("{}: cannot be read", path));
    std::stringstream buffer;
    // An empty file gives empty text, which Parse reports as malformed.
    buffer << in.rdbuf();
    return Parse(buffer.str(), path);
}

namespace {

// Merges a layer into the base in place. With base {"a":[1],"b":2}, the layer
// {"a":[3],"b":2,"c":4} gives {"a":[1,3],"b":2,"c":4}, while "b":5 would throw. What was merged
// before a throw stays merged.
void AddLayer(Json& base, const Json& layer, const std::string& place, const std::string& baseFile,
              const std::string& layerFile) {
    if (base.is_array() && layer.is_array()) {
        for (const Json& element : layer) base.push_back(element);
        return;
    }
    if (!base.is_object() || !layer.is_object()) {
        // Repeating an equal value is allowed. Null is a value like any other here, so null
        // against an object is a conflict.
        if (base == layer) return;
        throw ContentError(
            fmt::format("{}: {} is already set in {}", layerFile, place.empty() ? "/" : place, baseFile));
    }
    for (const auto& [key, value] : layer.items()) {
        // Such keys serve as notes, and several layers may use the same one without a conflict.
        if (key.starts_with("//")) continue;
        auto found = base.find(key);
        if (found == base.end())
            base[key] = value;
        else
            AddLayer(*found, value, place + "/" + key, baseFile, layerFile);
    }
}

}  // namespace

void JsonDocument::Add(const JsonDocument& layer) {
    AddLayer(impl_->root, layer.impl_->root, "", file_, layer.file_);
    // Joined after the merge, so a conflict with a later layer names all the files merged so far.
    file_ += " + " + layer.file_;
}

JsonIn JsonDocument::Root() const { return JsonIn(this, &impl_->root); }
JsonOut JsonDocument::Writer() { return JsonOut(&impl_->root); }
std::string JsonDocument::Dump(int indent) const { return impl_->root.dump(indent); }

}  // namespace eng
