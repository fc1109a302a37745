#pragma once

#include <map>
#include <string>
#include <vector>

#include "game/backend/content/so_vantorel_entities.h"
#include "game/common/app_state.h"
#include "game/data/so_text.h"

namespace Brackenspire::Vantorel {

/// The back-end's texts: the rows of the entity "localization", each a key
/// ("name") and one column per language ("english", ...). A downloaded text
/// replaces the built-in text of every text asset named like its key, in
/// the text tables listed here; texts the back-end lacks stay as built.
class SOVantorelLocalization final : public DataAsset {
public:
    /// Fails with the back-end's failure; the texts are then untouched.
    eng::Task<void> DownloadTexts(DeviceLanguage language);

    /// Every downloaded text by key, also those no text asset shows (the shop's offer names).
    const std::map<std::string, std::string>& Texts() const { return downloaded; }

    static void Describe(Schema<SOVantorelLocalization>& schema);

private:
    void Apply() const;

    SOVantorelEntities* vantorelEntities = nullptr;
    DeviceLanguage overrideLanguage = DeviceLanguage::Unknown;
    /// Text tables ("texts/login") whose entries receive downloaded texts.
    std::vector<std::string> texts;

    std::map<std::string, std::string> downloaded;
};

}  // namespace Brackenspire::Vantorel
