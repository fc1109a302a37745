#pragma once

// The back-end, shop and ad objects whose events the analytics channels
// hear; a channel names the ones it watches as fields.

namespace Brackenspire::Auth {
class SOLoginManager;
}
namespace Brackenspire::Data::Gameplay {
class SOPlayerData;
}
namespace Brackenspire::Vantorel {
class SOVantorelDownloadManager;
class SOVantorelPlayer;
class SOVantorelPlayerManager;
class SOVantorelPurchaseManager;
class SOVantorelVersionChecker;
}  // namespace Brackenspire::Vantorel
namespace Drovenix::Services::Ads {
class SORewardedAd;
}
