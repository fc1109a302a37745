#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/backend/so_vantorel_data.h"

namespace Brackenspire::Vantorel {

/// The data objects that the login fetches, in order. A required object is
/// awaited with its own loading line and stops the list when it fails; the
/// others are started and left to arrive when they arrive.
class SOVantorelDataObjects final : public DataAsset {
public:
    eng::Task<void> DownloadAll(std::function<void(const std::string&)> showLoading,
                                std::function<void(float)> onProgress);

    static void Describe(Schema<SOVantorelDataObjects>& schema);

private:
    SOVantorelConnector* connector = nullptr;
    std::vector<SOVantorelData*> dataObjects;
};

}  // namespace Brackenspire::Vantorel
