/*
 * Registers the text assets of the two seven-day events under their class names and holds the
 * length check they share when their task lists are read.
 */
#include "game/data/user/events/event_texts.h"

#include <fmt/format.h>

#include "game/data/user/events/so_galactic_pinata.h"
#include "game/data/user/events/so_launch_challenges.h"

namespace Brackenspire::Data::User {

namespace {
const auto registeredLaunch = RegisterClass<SOLaunchChallengesTexts>("SOLaunchChallengesTexts");
const auto registeredPinata = RegisterClass<SOGalacticPinataTexts>("SOGalacticPinataTexts");
}  // namespace

void CheckTaskTexts(const JsonIn& in, std::size_t texts, std::size_t count) {
    if (texts != count) in.Fail(fmt::format("{} task texts for {} requirements", texts, count));
}

}  // namespace Brackenspire::Data::User
