/*
 * Loads the whole content folder into memory once, in the constructor, and answers requests from
 * that copy. Loading checks each document's shape and throws with the file's path on the first
 * mistake, so a constructed service holds complete data. The query methods are const and search
 * the lists in file path order; they rely on the constructor's checks and do not repeat them.
 */
#include "server/content.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "server/clock.h"

namespace vantorel {

namespace {

using Json = nlohmann::json;

Json LoadJson(const std::filesystem::path& file) {
    const std::string text = ReadContentFile(file);
    try {
        // The last two arguments turn on exceptions and the skipping of comments, which plain JSON
        // does not allow.
        return Json::parse(text, nullptr, true, true);
    } catch (const Json::parse_error& e) {
        throw std::runtime_error(file.string() + ": " + e.what());
    }
}

// A missing folder counts as an empty one. That is fine for the overrides, while for the entities
// the constructor's search for the required names then fails.
std::vector<std::filesystem::path> JsonFilesIn(const std::filesystem::path& dir) {
    std::vector<std::filesystem::path> files;
    if (!std::filesystem::is_directory(dir)) return files;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
    }
    // Directory order is unspecified; sorting keeps the listings, and the winner among duplicate
    // ids, the same on each start.
    std::sort(files.begin(), files.end());
    return files;
}

[[noreturn]] void Bad(const std::filesystem::path& file, const std::string& what) {
    throw std::runtime_error(file.string() + ": " + what);
}

}  // namespace

std::string ReadContentFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + file.string());
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Defined here so that the header needs no JSON library. Responses are kept as finished text
// because they are sent whole; a document keeps its parsed body because ScriptablesNamed nests it
// in a new object.
struct ContentService::Data {
    struct Entity {
        int64_t id;
        std::string name;
        std::string responses;
    };
    struct Document {
        int64_t id;
        std::string name;
        Json body;
    };
    std::vector<Entity> entities;
    std::vector<Document> scriptables;
    std::vector<std::string> bonuses;
    std::vector<std::string> penalties;
};

ContentService::ContentService(const std::filesystem::path& contentDir) : data_(std::make_unique<Data>()) {
    for (const auto& file : JsonFilesIn(contentDir / "entities")) {
        const Json entity = LoadJson(file);
        // The object test must come first, since value() throws on other types. A missing member
        // reads as null and so fails its type test, which leads to the message below instead of a
        // JSON exception.
        if (!entity.is_object() || !entity.value("id", Json()).is_number_integer() ||
            !entity.value("name", Json()).is_string() || !entity.value("responses", Json()).is_array()) {
            Bad(file, "an entity needs an integer \"id\", a \"name\" and an array \"responses\"");
        }
        data_->entities.push_back({entity["id"].get<int64_t>(), entity["name"], entity["responses"].dump()});
    }
    for (const auto& name : {"localization", "Versions"}) {
        const bool found = std::any_of(data_->entities.begin(), data_->entities.end(),
                                       [&](const Data::Entity& e) { return e.name == name; });
        if (!found) Bad(contentDir / "entities", std::string("the entity \"") + name + "\" is missing");
    }
    for (const auto& e : data_->entities) {
        // The stored text is the compact dump, in which an empty array is exactly "[]".
        if (e.name == "Versions" && e.responses == "[]") Bad(contentDir / "entities", "the versions list is empty");
    }
    for (const auto& file : JsonFilesIn(contentDir / "scriptable-objects")) {
        const Json doc = LoadJson(file);
        if (!doc.is_object() || !doc.value("id", Json()).is_number_integer() || !doc.value("name", Json()).is_string() ||
            !doc.value("data", Json()).is_object()) {
            Bad(file, "an override needs an integer \"id\", a \"name\" and an object \"data\"");
        }
        data_->scriptables.push_back({doc["id"].get<int64_t>(), doc["name"], doc});
    }
    const auto modifiersFile = contentDir / "daily-modifiers.json";
    const Json modifiers = LoadJson(modifiersFile);
    for (const auto& [member, list] :
         {std::pair{"bonus", &data_->bonuses}, std::pair{"penalty", &data_->penalties}}) {
        const auto it = modifiers.find(member);
        // Refusing an empty list here is what keeps DailyModifiers from taking a remainder by
        // zero.
        if (it == modifiers.end() || !it->is_array() || it->empty()) Bad(modifiersFile, std::string(member) + " is empty");
        for (const auto& name : *it) {
            if (!name.is_string()) Bad(modifiersFile, std::string(member) + " holds a value that is not a name");
            list->push_back(name);
        }
    }
}

// Must stay in this file, where Data is complete; unique_ptr cannot delete an incomplete type.
ContentService::~ContentService() = default;

Reply ContentService::Entities() const {
    Json list = Json::array();
    for (const auto& e : data_->entities) list.push_back({{"name", e.name}, {"id", e.id}});
    return Reply{200, list.dump()};
}

Reply ContentService::Responses(int64_t entityId) const {
    // With duplicate ids the first file in path order answers.
    for (const auto& e : data_->entities) {
        if (e.id == entityId) return Reply{200, e.responses};
    }
    return ErrorReply(404, "no entity has this id");
}

Reply ContentService::ScriptablesNamed(const std::string& name) const {
    Json found = Json::array();
    for (const auto& doc : data_->scriptables) {
        if (doc.name == name) found.push_back(doc.body);
    }
    // An unknown name is no error: the reply is 200 with an empty "data" array.
    return Reply{200, Json{{"data", found}}.dump()};
}

Reply ContentService::Scriptable(int64_t id) const {
    for (const auto& doc : data_->scriptables) {
        if (doc.id == id) return Reply{200, doc.body.dump()};
    }
    return ErrorReply(404, "no override has this id");
}

Reply ContentService::DailyModifiers(int64_t now) const {
    // The same pair all day; the two lists have different lengths, so pairs do not repeat in step.
    const auto day = static_cast<uint64_t>(DayOf(now));
    const auto& bonus = data_->bonuses[day % data_->bonuses.size()];
    // With 4 bonuses and 3 penalties, day 20001 picks bonus 20001 % 4 = 1 and penalty 100007 % 3 =
    // 2. The unsigned day keeps both indexes in range before 1970 too.
    const auto& penalty = data_->penalties[(day * 5 + 2) % data_->penalties.size()];
    return Reply{200, Json{{"bonus", bonus}, {"penalty", penalty}}.dump()};
}

}  // namespace vantorel
