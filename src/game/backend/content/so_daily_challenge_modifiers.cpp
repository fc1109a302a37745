/*
 * Keeps the day's pair current: Setup subscribes to the day's end, and that event starts a fresh
 * download.
 */
#include "game/backend/content/so_daily_challenge_modifiers.h"

#include "game/common/online_date_time.h"

namespace Brackenspire::Data {

namespace {
const bool registered = RegisterClasses<SODailyChallengeModifiers>();

eng::Task<void> Refresh(SODailyChallengeModifiers& modifiers) {
    // HandleDayEnds drops the returned task, so a failure has to be caught here to reach the log.
    try {
        co_await modifiers.Download({});
    } catch (const std::exception& failure) {
        LogWarning("The day's modifiers stay as they were: {}", failure.what());
    }
}
}  // namespace

void ModifierPair::Describe(Schema<ModifierPair>& schema) {
    schema.Field("bonus", &ModifierPair::bonus).Field("penalty", &ModifierPair::penalty);
}

void SODailyChallengeModifiers::Describe(Schema<SODailyChallengeModifiers>& schema) {
    schema.Base<Vantorel::SOVantorelDataOf<ModifierPair>>();
}

void SODailyChallengeModifiers::Setup(Vantorel::JsonEnvironment& environment) {
    SOVantorelDataOf::Setup(environment);
    // Setup can run more than once; the check keeps a live subscription, so one day's end starts
    // one download.
    if (!dayEnds.Active())
        dayEnds = Drovenix::OnlineDateTime::OnDayEnds.Subscribe(this, &SODailyChallengeModifiers::HandleDayEnds);
}

void SODailyChallengeModifiers::HandleDayEnds() { Refresh(*this); }

}  // namespace Brackenspire::Data
