/*
 * Offers the state of one run in two ways. The member functions forward to the manager the context
 * was built with, while the static ones start from a component, find its context with Of and fall
 * back to null, false or 0 when there is none. Unlike a global lookup, the answer depends on which
 * component asks.
 */
#include "game/run/run_context.h"

#include "game/run/game_manager.h"

namespace Drovenix::Gameplay {

// Only references are kept, so the manager, sheet and data must outlive the context.
RunContext::RunContext(GameManager& manager, GameplayStats& sheet, SOPlayerData& data)
    : manager(manager), sheet(sheet), data(data) {}

// Asked of the manager at each call, so a player made after the context is still found.
Player* RunContext::ThePlayer() const { return manager.GetPlayer(); }
bool RunContext::Started() const { return manager.IsGameStarted(); }
const SOResumeGameplayData* RunContext::Snapshot() const { return manager.Snapshot(); }
SOLevelsData::MapData* RunContext::MapData() const { return manager.CurrentMapData(); }
bool RunContext::OnMap(Brackenspire::Data::MapType type) const { return manager.CurrentMap().type == type; }
float RunContext::ElapsedGameTime() const { return manager.ElapsedGameTime(); }
float RunContext::ElapsedRealTime() const { return manager.ElapsedRealTime(); }

GameManager* RunContext::ManagerOf(const Component& from) {
    RunContext* run = Of(from);
    return run ? &run->Manager() : nullptr;
}

Player* RunContext::PlayerOf(const Component& from) {
    const RunContext* run = Of(from);
    return run ? run->ThePlayer() : nullptr;
}

GameplayStats* RunContext::SheetOf(const Component& from) {
    const RunContext* run = Of(from);
    // The sheet is held by reference, so null here means only that the component has no context.
    return run ? &run->Sheet() : nullptr;
}

RunContext::SOPlayerData* RunContext::DataOf(const Component& from) {
    const RunContext* run = Of(from);
    return run ? &run->Data() : nullptr;
}

SOLevelsData::MapData* RunContext::MapDataOf(const Component& from) {
    const RunContext* run = Of(from);
    // Null has two causes: no context, or a manager that has no map row to give.
    return run ? run->MapData() : nullptr;
}

const SOResumeGameplayData* RunContext::SnapshotOf(const Component& from) {
    const RunContext* run = Of(from);
    return run ? run->Snapshot() : nullptr;
}

bool RunContext::StartedIn(const Component& from) {
    const RunContext* run = Of(from);
    return run && run->Started();
}

bool RunContext::OnMapIn(const Component& from, Brackenspire::Data::MapType type) {
    const RunContext* run = Of(from);
    // Without a context this is false for every map type.
    return run && run->OnMap(type);
}

float RunContext::GameTimeOf(const Component& from) {
    const RunContext* run = Of(from);
    // A 0 can also mean a run that has only just begun; use StartedIn to tell whether one is under
    // way.
    return run ? run->ElapsedGameTime() : 0.0f;
}

float RunContext::RealTimeOf(const Component& from) {
    const RunContext* run = Of(from);
    return run ? run->ElapsedRealTime() : 0.0f;
}

}  // namespace Drovenix::Gameplay
