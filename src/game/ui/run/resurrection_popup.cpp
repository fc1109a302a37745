/*
 * Settles a fall in one of two ways, each through a callback handed over in Setup: paying tokens
 * runs the revive one, while giving up or running out of time runs the die one. Each path ends in
 * Close, whose flag stops later frames and taps from acting again. Enabling and disabling take and
 * release the hold on the game clock, while the countdown itself is measured on Runtime::Now.
 */
#include "game/ui/run/resurrection_popup.h"

#include <fmt/core.h>
#include <cmath>

#include "engine/ui/popup.h"
#include "engine/ui/text.h"
#include "game/backend/so_vantorel_player.h"
#include "game/data/user/so_user_data.h"
#include "game/data/user/so_wallet.h"
#include "game/run/game_manager.h"
#include "game/run/game_time.h"

namespace Drovenix::UI {

namespace {
const auto registered = RegisterClass<ResurrectionPopup>("ResurrectionPopup");
using Brackenspire::Data::CurrencyType;
using Gameplay::GameTime;
}  // namespace

void ResurrectionPopup::Describe(Schema<ResurrectionPopup>& schema) {
    schema.Field("tokensPrice", &ResurrectionPopup::tokensPrice)
        .Field("autoCloseTime", &ResurrectionPopup::autoCloseTime)
        .Field("player", &ResurrectionPopup::player)
        .Field("counter", &ResurrectionPopup::counter)
        .Field("tokens", &ResurrectionPopup::tokens)
        .Method("UseTokens", &ResurrectionPopup::UseTokens)
        .Method("LaunchOnDie", &ResurrectionPopup::LaunchOnDie);
}

void ResurrectionPopup::Setup(std::function<void()> onRevive, std::function<void()> onDie) {
    onRevivalCallback = std::move(onRevive);
    onDieCallback = std::move(onDie);
}

void ResurrectionPopup::OnEnable() {
    if (GameTime* clock = GameTime::Instance()) clock->Pause(GameTime::PauseApplicants::ResurrectionPopup);
}

void ResurrectionPopup::OnDisable() {
    if (GameTime* clock = GameTime::Instance()) clock->Unpause(GameTime::PauseApplicants::ResurrectionPopup);
}

void ResurrectionPopup::Start() {
    startTime = Runtime::Now();
    const int balance = player ? player->Data().Wallet().LifeTokens() : 0;
    // The balance is capped for display only: 12000 tokens at a price of 1 read "9999/1". Without
    // a player it reads as 0.
    if (eng::Text* text = tokens.Get()) text->SetText(fmt::format("{}/{}", std::min(balance, 9999), tokensPrice));
}

void ResurrectionPopup::Update() {
    if (hiding) return;
    // Rounded down to whole seconds: with 10 to wait, 3.7 s gives 3 and shows 7, and the die
    // callback runs once 10 full seconds have gone.
    const int elapsed = static_cast<int>(std::floor(Runtime::Now() - startTime));
    time = std::max(autoCloseTime - elapsed, 0);
    if (eng::Text* text = counter.Get()) text->SetText(std::to_string(time));
    if (time == 0) {
        if (onDieCallback) onDieCallback();
        Close();
    }
}

void ResurrectionPopup::UseTokens() {
    if (hiding || !player) return;
    auto& wallet = player->Data().Wallet();
    // Too small a balance leaves the popup open with its countdown still running.
    if (!wallet.CanAfford(CurrencyType::LifeToken, tokensPrice)) return;
    wallet.Substract(CurrencyType::LifeToken, tokensPrice);
    // Save comes before the callback, so the payment is on its way to storage before the revival
    // starts.
    player->Save();
    if (onRevivalCallback) onRevivalCallback();
    Close();
    if (Gameplay::GameManager* manager = Gameplay::GameManager::Instance()) ++manager->ResurrectionCount;
}

void ResurrectionPopup::LaunchOnDie() {
    if (hiding) return;
    if (onDieCallback) onDieCallback();
    Close();
}

void ResurrectionPopup::Close() {
    hiding = true;
    if (eng::Popup* popup = Get<eng::Popup>()) popup->Hide();
}

}  // namespace Drovenix::UI
