/*
 * Gathers the running game's state into one JSON text: fixed entries first, then the parts that
 * other files registered through AddPart, in the order they were added. Parts are called afresh
 * for each Json() call.
 */
#include "game_state.h"

#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/render/graphics.h"
#include "engine/scene/runtime.h"
#include "screen.h"

namespace playtest {

namespace {

std::vector<std::pair<std::string, std::function<std::string()>>>& Parts() {
    // Built on first use, so parts can register during static initialisation in whatever order the
    // files come.
    static std::vector<std::pair<std::string, std::function<std::string()>>> parts;
    return parts;
}

}  // namespace

bool GameState::AddPart(std::string name, std::function<std::string()> part) {
    Parts().emplace_back(std::move(name), std::move(part));
    return true;
}

std::string GameState::Json() {
    nlohmann::ordered_json state;
    state["scene"] = eng::Runtime::Active().Name();
    state["loading"] = eng::Runtime::Loading();
    state["popups"] = Screen::Popups();
    state["texts"] = Screen::Texts();
    state["buttons"] = Screen::Buttons();
    // Building the frame needs no card; it counts the batches a drawing would send.
    eng::Graphics::BuildFrame();
    state["drawCalls"] = eng::Graphics::Stats().drawCalls;
    for (const auto& [name, part] : Parts()) {
        std::string text = part();
        // An empty text leaves the key out; text that is not valid JSON makes parse throw.
        if (!text.empty()) state[name] = nlohmann::ordered_json::parse(text);
    }
    return state.dump();
}

}  // namespace playtest
