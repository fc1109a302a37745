/*
 * Checks that the mixer dresses a rig in a chassis and legs chosen separately, and that its lists
 * wrap at both ends. The fixture writes a small rig file whose skins bear the mixer's default
 * names, links the baked atlases beside it and wires up a mixer with four weapon sprites. Tests
 * step the mixer and read back which sprite each bone or weapon renderer shows.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/animation/rig_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "game/characters/mech_skin_mixer.h"
#include "support/content_folder.h"

namespace Drovenix::Gameplay {
namespace {

/// A rig of two bones whose chassis and leg skins each dress one bone with
/// a piece of their own, beside the game's baked atlases.
class MechSkins : public test::ContentFolder {
protected:
    void SetUp() override {
        ContentFolder::SetUp();
        std::filesystem::create_directories(root / "baked" / "rigs");
        // The pieces are real sprites from the baked atlases, so these are linked into the test's
        // folder and reloaded before a sprite is looked up.
        std::filesystem::create_directory_symlink(std::filesystem::path(BRACKEN_BAKED_DIR) / "atlases",
                                                  root / "baked" / "atlases");
        Atlases::Reload();
        std::string skins;
        // Chassis i wears piece i and legs i wear piece 3 - i. The two never match at the same
        // index, so mixing up chassis and legs would show. Each entry ends in a comma, which the
        // "default" skin written last makes valid JSON.
        for (int i = 0; i < 4; ++i)
            skins += fmt::format(R"("{}": {{"body": "{}"}}, "{}": {{"leg": "{}"}},)", mixer().Body[i], Piece(i),
                                 mixer().Legs[i], Piece(3 - i));
        std::ofstream(root / "baked" / "rigs" / "mixed.json") << R"({"ppu": 100, "bones": [
            {"name": "body", "parent": null, "position": [0, 1], "rotation": 0, "scale": [1, 1], "sprite": ")"
                                                              << Piece(0) << R"(", "order": 1},
            {"name": "leg", "parent": "body", "position": [0, -1], "rotation": 0, "scale": [1, 1], "sprite": ")"
                                                              << Piece(3) << R"(", "order": 0}],
            "clips": {}, "skins": {)" << skins << R"("default": {}}})";
        Runtime::ResetActive("Garage");
        SceneObject& mech = Runtime::Active().CreateObject("Mech");
        auto& rig = mech.Add<RigRenderer>();
        // The rig file must be on disk by now, since the rig is looked up by name.
        rig.SetRig("mixed");
        auto& front = Runtime::Active().CreateObject("Front", &mech).Add<SpriteRenderer>();
        auto& back = Runtime::Active().CreateObject("Back", &mech).Add<SpriteRenderer>();
        mixed = &mech.Add<MechSkinMixer>();
        mixed->skeleton = &rig;
        mixed->weaponFront = &front;
        mixed->weaponBack = &back;
        for (int i = 0; i < 4; ++i) mixed->weapons.push_back(Sprite::Find(Piece(i)));
        // The mixer's references and weapons are set before this step, the first in which it runs.
        Runtime::Step();
    }
    void TearDown() override {
        // The scene goes first, while the content its objects use is still there. The atlases are
        // reloaded last, after the folder's own teardown.
        Runtime::ResetActive();
        ContentFolder::TearDown();
        Atlases::Reload();
    }

    // Takes 0 to 3; the index isn't checked.
    static std::string Piece(int i) {
        static const char* pieces[] = {"art/characters/mech/body", "art/characters/mech/pod",
                                       "art/characters/mech/shadow", "art/characters/mech/leg_front_shin"};
        return pieces[i];
    }
    // Supplies the default skin names while SetUp is still writing the rig, before the mixer under
    // test exists.
    static const MechSkinMixer& mixer() {
        static const MechSkinMixer defaults;
        return defaults;
    }
    std::string Worn(const char* bone) { return std::string(mixed->skeleton->BoneSprite(bone).Name()); }

    MechSkinMixer* mixed = nullptr;
};

TEST_F(MechSkins, TheChassisAndTheLegsAreWornTogetherAndEachStepsRoundItsList) {
    ASSERT_EQ(mixed->skeleton->Skin(), MechSkinMixer::CombinedSkin);
    EXPECT_EQ(mixed->CharacterSkinParts(), (std::vector<std::string>{mixer().Body[0], mixer().Legs[0]}));
    EXPECT_EQ(Worn("body"), Piece(0));
    EXPECT_EQ(Worn("leg"), Piece(3));
    struct Case {
        const char* step;
        std::function<void()> take;
        int body, legs;
    };
    // The steps build on one another: chassis 0 to 1, then back through 0 to 3, where it stays
    // while the legs go from 0 to 3 and round to 0. Checking both indices after each step shows
    // that moving one list leaves the other alone.
    for (const Case& c :
         {Case{"next chassis", [&] { mixed->NextBodySkin(); }, 1, 0},
          Case{"back twice past the first", [&] { mixed->PrevBodySkin(), mixed->PrevBodySkin(); }, 3, 0},
          Case{"back past the first legs", [&] { mixed->PrevLegsSkin(); }, 3, 3},
          Case{"round to the first legs", [&] { mixed->NextLegsSkin(); }, 3, 0}}) {
        SCOPED_TRACE(c.step);
        c.take();
        EXPECT_EQ(mixed->ActiveBody(), c.body);
        EXPECT_EQ(mixed->ActiveLegs(), c.legs);
        EXPECT_EQ(Worn("body"), Piece(c.body));
        EXPECT_EQ(Worn("leg"), Piece(3 - c.legs));
    }
}

TEST_F(MechSkins, BothWeaponRenderersShowTheChosenWeapon) {
    mixed->NextWeapon();
    EXPECT_EQ(mixed->ActiveWeapon(), MechSkinMixer::MechWeapon::FlameThrower);
    // One step back undoes the step forward and the second wraps from the first weapon to the
    // last, which is why both renderers show piece 3.
    mixed->PrevWeapon();
    mixed->PrevWeapon();
    EXPECT_EQ(mixed->ActiveWeapon(), MechSkinMixer::MechWeapon::Gun);
    EXPECT_EQ(mixed->weaponFront->GetSprite().Name(), Piece(3));
    EXPECT_EQ(mixed->weaponBack->GetSprite().Name(), Piece(3));
}

}  // namespace
}  // namespace Drovenix::Gameplay
