/*
 * Turns the back-end's entity list into a map from name to id and uses it to fetch an entity's
 * rows. A look-up by name goes through GetFirstAsArray, which fills the cached map when it is
 * still unread and hands the id to Get; GetFirst then cuts the first row out of that reply. GetAll
 * and Get leave the cache alone, so a caller that already has an id needs no directory.
 */
#include "game/backend/content/so_vantorel_entities.h"

#include <fmt/format.h>

namespace Brackenspire::Vantorel {

namespace {
const bool registered = RegisterClasses<SOVantorelEntities>();
}

void SOVantorelEntities::Describe(Schema<SOVantorelEntities>& schema) {
    schema.Field("connector", &SOVantorelEntities::connector);
}

eng::Task<std::map<std::string, int>> SOVantorelEntities::GetAll() {
    const std::string text = co_await connector->Env().Get().SendText("entities");
    const JsonDocument list = JsonDocument::Parse(text, "entities");
    const JsonIn root = list.Root();
    if (!root.IsArray()) root.Fail("a list of entities was expected");
    std::map<std::string, int> all;
    for (std::size_t i = 0; i < root.Size(); ++i) {
        const JsonIn entity = root[i];
        auto name = entity.Find("name");
        auto id = entity.Find("id");
        if (!name || !name->IsString() || !id || !id->IsNumber()) entity.Fail("an entity needs a name and an id");
        // emplace refuses a key it already holds, so a repeated name fails the whole read instead
        // of letting one of the two ids win silently.
        if (!all.emplace(std::string(name->String()), static_cast<int>(id->Integer())).second)
            entity.Fail(fmt::format("the entity '{}' is listed twice", name->String()));
    }
    co_return all;
}

eng::Task<Drovenix::Server::JsonReply> SOVantorelEntities::Get(int id) {
    const std::string text = co_await connector->Env().Get().SendText(fmt::format("entities/{}/responses", id));
    auto rows = std::make_shared<const JsonDocument>(JsonDocument::Parse(text, "entity responses"));
    if (!rows->Root().IsArray()) rows->Root().Fail("the rows of an entity were expected");
    co_return rows;
}

eng::Task<Drovenix::Server::JsonReply> SOVantorelEntities::GetFirstAsArray(std::string name) {
    if (!entities) entities = co_await GetAll();
    auto found = entities->find(name);
    if (found == entities->end()) throw std::runtime_error("Entity " + name + " not found.");
    co_return co_await Get(found->second);
}

eng::Task<Drovenix::Server::JsonReply> SOVantorelEntities::GetFirst(std::string name) {
    auto rows = co_await GetFirstAsArray(std::move(name));
    // Get has already made sure that the root is an array, so the size is the number of rows and
    // index 0 below exists.
    if (rows->Root().Size() == 0) co_return nullptr;
    // The row goes through its text into a document of its own, so the caller finds the row at the
    // root and does not need the whole array kept alive.
    co_return std::make_shared<const JsonDocument>(JsonDocument::Parse(rows->Root()[0].Dump(), "entity row"));
}

}  // namespace Brackenspire::Vantorel
