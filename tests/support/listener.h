#pragma once

#include "engine/core/object.h"

namespace test {

/// The owner of handlers that a test adds to class-wide events. It is an
/// engine object of its own, so the events drop its handlers once it goes
/// out of scope, however the test ends: a handler left behind would reach
/// the test's dead locals from a later test of the same program.
class Listener final : public eng::Referent {};

}  // namespace test
