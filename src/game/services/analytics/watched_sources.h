#pragma once

#include "game/common/assets_fwd.h"

// The back-end, shop and ad objects whose events the analytics channels
// hear; a channel names the ones it watches as fields; the common ones come
// from the shared list.

namespace Brackenspire::Auth {
class SOLoginManager;
}
namespace Brackenspire::Vantorel {
class SOVantorelDownloadManager;
class SOVantorelPlayerManager;
class SOVantorelVersionChecker;
}  // namespace Brackenspire::Vantorel
