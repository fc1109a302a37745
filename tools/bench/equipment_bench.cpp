// bench: opening the equipment screen of the real main menu for a profile
// holding N pieces of gear, every tile built and the frame's drawing made.

#include <benchmark/benchmark.h>

#include <unistd.h>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/assets/data_asset.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/render/graphics.h"
#include "engine/scene/runtime.h"
#include "engine/storage/device_store.h"
#include "engine/ui/view.h"
#include "game/backend/so_vantorel_player.h"
#include "game/common/app_state.h"
#include "game/data/records/gear_types.h"
#include "game/data/user/so_inventory.h"
#include "game/data/user/so_progress.h"
#include "game/data/user/so_user_data.h"
#include "game/ui/menu/main/popups/pending_rewards_popup_launcher.h"

namespace {

namespace fs = std::filesystem;
using Brackenspire::Data::Rarity;
using Brackenspire::Data::User::EquipmentUserData;
using Brackenspire::Data::User::WeaponUserData;

/// A returning player's profile with `count` pieces: weapons and equipment of every kind and rarity.
void FillProfile(Brackenspire::Data::User::SOUserData& data, int count) {
    data.Reset();
    data.Load();
    data.Progress().SetTutorialStep(Brackenspire::TutorialStep::EquipFirstWeapon);
    auto& inventory = data.Inventory();
    // The index i % 7 below relies on exactly seven entries here.
    constexpr Brackenspire::WeaponType weapons[] = {
        Brackenspire::WeaponType::NutLauncher, Brackenspire::WeaponType::Sword,      Brackenspire::WeaponType::Lever,
        Brackenspire::WeaponType::LaserPistol, Brackenspire::WeaponType::MachineGun, Brackenspire::WeaponType::Bazooka,
        Brackenspire::WeaponType::Infectator};
    const int pieces = eng::EnumCount<Brackenspire::EquipmentType>();
    // Counts from 1, so a count of 300 adds 299 pieces: 49 weapons, where i divides by 6, and 250
    // of equipment. As 6 and 7 share no factor, the weapons still go through all seven kinds: i =
    // 6, 12, 18 picks entries 6, 5, 4.
    for (int i = 1; i < count; ++i) {
        const auto rarity = static_cast<Rarity>(i % 6);
        if (i % 6 == 0)
            inventory.Add(std::make_unique<WeaponUserData>(weapons[i % 7], i % 9, rarity, 0, false, 0));
        else
            inventory.Add(std::make_unique<EquipmentUserData>(static_cast<Brackenspire::EquipmentType>(i % pieces),
                                                              i % 9, rarity, 0, false, 0));
    }
}

void EquipmentScreenOpen(benchmark::State& state) {
    eng::Log::SetConsoleLevel(eng::LogLevel::Error);
    eng::Random::Seed(1);
    // The process id in the name keeps two benches running at once out of each other's store.
    const fs::path folder = fs::temp_directory_path() / ("bench-menu-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    eng::DeviceStore::Install(eng::KeyValueStore::Open((folder / "device.sqlite").string()));
    Drovenix::AppState::Get().pendingPopupsShown = true;
    // The library may call this function several times while it settles on an iteration count, so
    // each call builds its own scene and profile and takes them down again at the end.
    eng::Runtime::ResetActive("MainMenu");
    eng::Runtime::BuildScene(eng::Runtime::Active(), "scenes/MainMenu");
    auto& data = eng::Assets::Load<Brackenspire::Vantorel::SOVantorelPlayer>("data/backend/player").Data();
    FillProfile(data, static_cast<int>(state.range(0)));
    // Ten steps go by before the loop, so that their cost stays out of the timing.
    eng::Runtime::Advance(10);
    for (auto _ : state) {
        eng::Views::Raise("ToEquipment");
        eng::Runtime::Step();
        eng::Graphics::BuildFrame();
        // Going back is needed for the next iteration to open the screen anew, but is not what is
        // measured, so the clock stands still for it.
        state.PauseTiming();
        eng::Views::Raise("ToBattle");
        eng::Runtime::Advance(2);
        state.ResumeTiming();
    }
    // Counted from the inventory itself, so the report shows what the profile really holds and not
    // the number asked for.
    state.counters["pieces"] =
        static_cast<double>(data.Inventory().Weapons().size() + data.Inventory().Equipment().size());
    // Taken down in reverse: the scene goes before the store is uninstalled, and the folder is
    // deleted only after that.
    eng::Runtime::ResetActive();
    eng::DeviceStore::Uninstall();
    fs::remove_all(folder);
}
BENCHMARK(EquipmentScreenOpen)->Arg(300)->Unit(benchmark::kMillisecond);

}  // namespace
