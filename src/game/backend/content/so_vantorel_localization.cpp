/*
 * Downloads the localization rows, picks one text per key for the wanted language and writes the
 * result into text assets that are loaded. DownloadTexts collects into a separate map and puts it
 * in place only after the last row has been read, so a failure on the way leaves the earlier texts
 * as they were. Apply then walks the configured tables with the new map.
 */
#include "game/backend/content/so_vantorel_localization.h"

#include <algorithm>
#include <cctype>

namespace Brackenspire::Vantorel {

namespace {
const bool registered = RegisterClasses<SOVantorelLocalization>();

std::string Column(DeviceLanguage language) {
    std::string name(NameOf(language));
    // The parameter is an unsigned char because std::tolower is undefined for negative values,
    // which a plain char can hold.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    return name;
}

// `present` tells an empty text from a missing one: both return an empty string, but a member that
// is absent or no string also clears the flag.
std::string StringMember(const JsonIn& row, std::string_view key, bool& present) {
    auto member = row.Find(key);
    present = member && member->IsString();
    return present ? std::string(member->String()) : std::string();
}
}  // namespace

void SOVantorelLocalization::Describe(Schema<SOVantorelLocalization>& schema) {
    schema.Field("vantorelEntities", &SOVantorelLocalization::vantorelEntities)
        .Field("overrideLanguage", &SOVantorelLocalization::overrideLanguage)
        .Field("texts", &SOVantorelLocalization::texts);
}

eng::Task<void> SOVantorelLocalization::DownloadTexts(DeviceLanguage language) {
    // A configured override wins over the caller's language; Unknown stands for no override.
    if (overrideLanguage != DeviceLanguage::Unknown) language = overrideLanguage;
    auto rows = co_await vantorelEntities->GetFirstAsArray("localization");
    const std::string column = Column(language);
    std::map<std::string, std::string> fresh;
    const JsonIn list = rows->Root();
    for (std::size_t i = 0; i < list.Size(); ++i) {
        const JsonIn row = list[i];
        bool present = false;
        const std::string name = StringMember(row, "name", present);
        if (name.empty()) continue;
        std::string text = StringMember(row, column, present);
        // A language without its own column reads English; an empty text in it is no text.
        if (!present) text = StringMember(row, "english", present);
        if (!present || text.empty()) continue;
        // When two rows carry the same name, the later one replaces the earlier.
        fresh[name] = std::move(text);
    }
    downloaded = std::move(fresh);
    Apply();
}

void SOVantorelLocalization::Apply() const {
    for (const std::string& table : texts) {
        Assets::LoadTable(table);
        for (const auto& [name, text] : downloaded) {
            const std::string path = table + "/" + name;
            // Each key is tried in each table: "title" in "texts/login" gives "texts/login/title".
            // Keys without a loaded asset there are passed over, and one text may reach several
            // tables.
            if (Assets::IsLoaded(path)) Assets::Load<Data::SOText>(path).SetText(text);
        }
    }
}

}  // namespace Brackenspire::Vantorel
