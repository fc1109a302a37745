#pragma once

#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/scene/runtime.h"
#include "game/characters/character.h"
#include "game/characters/character_remover.h"
#include "game/characters/movement/body2d.h"
#include "game/items/item_inventory.h"
#include "game/run/game_time.h"

namespace Drovenix::Items {

using Gameplay::Stat;

/// Items built in code in an empty scene, on a clock the test moves.
class ItemsInCode : public ::testing::Test {
protected:
    void SetUp() override {
        Runtime::ResetActive("Items");
        clock = &Runtime::Active().CreateObject("Clock").Add<Gameplay::GameTime>();
        Runtime::Step();
    }
    void TearDown() override { Runtime::ResetActive(); }

    void At(float seconds, float step = 0) {
        clock->SetCurrentTime(seconds);
        clock->SetDeltaTime(step);
        Runtime::Step();
    }

    Character& Unit(float life, Vec2 at = {0, 0}) {
        SceneObject& object = Runtime::Active().CreateObject("Unit");
        object.SetPosition(at);
        auto& unit = object.Add<Character>();
        unit.Stats.emplace(Stat::StatType::life, Stat(Stat::StatType::life, life, life));
        unit.ItemsInventory = &object.Add<ItemInventory>();
        unit.ItemsInventory->Initialize(unit, {});
        return unit;
    }

    template <class T>
    static T& Template(const char* name) {
        return Runtime::Templates().CreateObject(name).Add<T>();
    }

    static float LifeOf(const Character& unit) { return unit.Life(); }

    /// A body to hand to trigger calls that do not look at it.
    Body2D& Probe() {
        if (!probe) probe = &Runtime::Active().CreateObject("Probe").Add<Body2D>();
        return *probe;
    }
    Body2D* probe = nullptr;

    Gameplay::GameTime* clock = nullptr;
};

/// The same with a camera, for the items that look at what is on screen, and
/// the remover that takes away the units they kill.
class ItemsInView : public ItemsInCode {
protected:
    void SetUp() override {
        ItemsInCode::SetUp();
        Runtime::Active().CreateObject("Camera").Add<Camera>();
        Runtime::Active().CreateObject("Remover").Add<Gameplay::CharacterRemover>();
        Runtime::Step();
    }
};

}  // namespace Drovenix::Items
