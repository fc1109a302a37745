#pragma once

// The words the back-end's sources speak throughout, named once for its
// namespace: a source includes this in place of its own row of
// using-declarations. Only names are brought in; a source still includes the
// definitions it uses.

#include "game/common/assets_fwd.h"

namespace Drovenix::Server {
class NotConnectedException;
class RequestException;
}  // namespace Drovenix::Server

namespace Drovenix {
class Notices;
enum class NoticeWay;
}  // namespace Drovenix

namespace Drovenix::UI {
enum class GenericButtonColor : int;
}  // namespace Drovenix::UI

namespace Brackenspire::Vantorel {
using Data::SOText;
using Drovenix::Notices;
using Drovenix::NoticeWay;
using Drovenix::Server::NotConnectedException;
using Drovenix::Server::RequestException;
using Drovenix::UI::GenericButtonColor;
}  // namespace Brackenspire::Vantorel
