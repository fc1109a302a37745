/*
 * Checks that the world pose an object reports agrees with one worked out from nothing but the
 * local values along its parent chain. Compose does that working out, ExpectFresh compares one
 * object against it, and ExpectTreeFresh runs the comparison over a whole tree. The first test
 * applies a row of changes to one small hierarchy and compares the trees before and after each;
 * the second does the same for copies, template copies and an object parked under a pool. Both
 * work on the global Runtime, so they reset it at the start and again at the end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/scene/runtime.h"

namespace eng {
namespace {

/// The world pose worked out afresh from the local values up the chain.
struct Expected {
    // The defaults are the identity pose, which stands in for the parent of a root. The world axes
    // are columns: (a, b) is where local x points and (c, d) where local y points, scale included.
    float a = 1, b = 0, c = 0, d = 1, x = 0, y = 0, z = 0, rotation = 0, sx = 1, sy = 1;
};

// Recurses to the root first and then applies one local pose per level on the way back, caching
// nothing, so the result cannot be stale. It reads only Local values; using Position() or
// Rotation() here would compare the engine with itself.
Expected Compose(const SceneObject& object) {
    Expected parent = object.Parent() ? Compose(*object.Parent()) : Expected{};
    const float radians = object.LocalRotation() * Deg2Rad, cs = std::cos(radians), sn = std::sin(radians);
    const Vec3 scale = object.LocalScale(), position = object.LocalPosition();
    const float la = cs * scale.x, lb = sn * scale.x, lc = -sn * scale.y, ld = cs * scale.y;
    Expected out;
    // Parent matrix times local matrix, in that order. Under a parent turned by 90 degrees (a=0,
    // b=1, c=-1, d=0) a child at local (1, 0) lands at (0, 1) from the parent.
    out.a = parent.a * la + parent.c * lb;
    out.b = parent.b * la + parent.d * lb;
    out.c = parent.a * lc + parent.c * ld;
    out.d = parent.b * lc + parent.d * ld;
    out.x = parent.a * position.x + parent.c * position.y + parent.x;
    out.y = parent.b * position.x + parent.d * position.y + parent.y;
    // Depth only adds up: neither scale nor rotation touches z.
    out.z = parent.z + position.z;
    // Rotation is the wrapped sum of the local angles and scale the plain product, even below a
    // mirrored or unevenly scaled parent, where the matrix alone would not give these numbers
    // back.
    out.rotation = WrapDegrees(parent.rotation + object.LocalRotation());
    out.sx = parent.sx * scale.x;
    out.sy = parent.sy * scale.y;
    return out;
}

void ExpectFresh(const SceneObject& object, const std::string& step) {
    SCOPED_TRACE(step + ": " + object.Path());
    const Expected want = Compose(object);
    const Vec3 position = object.Position();
    EXPECT_NEAR(position.x, want.x, 1e-4f);
    EXPECT_NEAR(position.y, want.y, 1e-4f);
    EXPECT_NEAR(position.z, want.z, 1e-4f);
    EXPECT_NEAR(object.Rotation(), want.rotation, 1e-3f);
    EXPECT_NEAR(object.LossyScale().x, want.sx, 1e-5f);
    EXPECT_NEAR(object.LossyScale().y, want.sy, 1e-5f);
    // An off-axis point with unequal coordinates brings all four matrix terms into play, so
    // swapped axes or a lost mirror would show. Mapping it back needs an invertible matrix, hence
    // no step may set a scale of zero.
    const Vec2 point = object.TransformPoint({1, 2});
    EXPECT_NEAR(point.x, want.a + want.c * 2 + want.x, 1e-4f);
    EXPECT_NEAR(point.y, want.b + want.d * 2 + want.y, 1e-4f);
    const Vec2 back = object.InverseTransformPoint(point);
    EXPECT_NEAR(back.x, 1, 1e-3f);
    EXPECT_NEAR(back.y, 2, 1e-3f);
}

void ExpectTreeFresh(SceneObject& root, const std::string& step) {
    root.ForEachInTree([&](SceneObject& object) { ExpectFresh(object, step); });
}

// Every pose is read before each change, so a pose kept from before the
// change and not refreshed shows as a wrong one after it.
TEST(WorldPose, StaysTrueThroughEveryChangeToTheChain) {
    Runtime::ResetActive();
    Scene& scene = Runtime::Active();
    SceneObject& base = scene.CreateObject("Base");
    SceneObject& arm = scene.CreateObject("Arm", &base);
    SceneObject& hand = scene.CreateObject("Hand", &arm);
    SceneObject& tip = scene.CreateObject("Tip", &hand);
    SceneObject& other = scene.CreateObject("Other");
    other.SetLocalPosition(Vec3{-4, 1, 2});
    other.SetLocalRotation(-30);
    arm.SetLocalPosition(Vec3{1, 0, 0.5f});
    hand.SetLocalPosition(Vec2{0, 2});
    tip.SetLocalPosition(Vec2{0.5f, 0.5f});

    // The steps build on one another, so their order is part of the test: the hand must have left
    // the arm before "move the arm after the hand left" means anything, and later steps start from
    // the mirrored, turned base.
    const std::pair<const char*, std::function<void()>> steps[] = {
        {"move the base",
         [&] {
             base.SetPosition(Vec2{3, -2});
         }},
        {"turn the base", [&] { base.SetRotation(90); }},
        {"scale the arm",
         [&] {
             arm.SetLocalScale(Vec3{2, 0.5f, 1});
         }},
        {"mirror the base",
         [&] {
             base.SetLocalScale(Vec3{-1, 1, 1});
         }},
        {"turn the hand",
         [&] {
             hand.SetRight(Vec2{0, 1});
         }},
        {"place the tip in the world",
         [&] {
             tip.SetPosition(Vec3{5, 5, 1});
         }},
        {"move the hand under another, keeping its pose", [&] { hand.SetParent(&other); }},
        {"move the arm after the hand left",
         [&] {
             arm.SetLocalPosition(Vec2{7, 7});
         }},
        {"move the new parent",
         [&] {
             other.SetLocalPosition(Vec2{0, -3});
         }},
        {"move the hand back, keeping its local values", [&] { hand.SetParent(&arm, false); }},
        {"make the hand a root", [&] { hand.SetParent(nullptr); }},
        {"put the hand under the tip's old chain again", [&] { hand.SetParent(&base, false); }},
        {"deactivate, reorder and move while hidden",
         [&] {
             base.SetActive(false);
             hand.SetAsFirstSibling();
             base.SetLocalRotation(45);
             base.SetActive(true);
         }},
        {"turn the hand about itself", [&] { hand.SetRotation(hand.Rotation() + 10); }},
    };
    // Both trees are compared, because the hand moves between them and a change in one must not
    // disturb the other.
    for (const auto& [name, change] : steps) {
        ExpectTreeFresh(base, "before");
        ExpectTreeFresh(other, "before");
        change();
        ExpectTreeFresh(base, name);
        ExpectTreeFresh(other, name);
    }
    Runtime::ResetActive();
}

// Copies, template copies and objects taken back from a pool start from the
// pose of their new place, never from what the source or their last use had.
TEST(WorldPose, CopiesTemplatesAndPooledObjectsTakeTheirNewPlace) {
    Runtime::ResetActive();
    Scene& scene = Runtime::Active();
    SceneObject& holder = scene.CreateObject("Holder");
    holder.SetPosition(Vec2{10, 0});
    holder.SetLocalScale(2);
    SceneObject& shape = Runtime::Templates().CreateObject("Shape");
    SceneObject& part = Runtime::Templates().CreateObject("Part", &shape);
    part.SetLocalPosition(Vec2{1, 0});
    ExpectTreeFresh(shape, "template");

    SceneObject& copy = Instantiate(shape, &holder);
    ExpectTreeFresh(copy, "template copy");
    // The holder is at x = 10 with scale 2 and the part sits at local x = 1, so 10 + 2 * 1 = 12. A
    // pose carried over from the template would give 1.
    EXPECT_NEAR(copy.Find("Part")->Position().x, 12, 1e-5f);
    SceneObject& placed = Instantiate(shape, Vec3{0, 4, 0}, &holder);
    ExpectTreeFresh(placed, "copy placed in the world");
    SceneObject& twin = Instantiate(copy, nullptr);
    ExpectTreeFresh(twin, "copy of a live copy at the root");

    // A pool: hidden under a far parent, then taken back elsewhere.
    SceneObject& pool = scene.CreateObject("Pool");
    pool.SetPosition(Vec2{-100, -100});
    copy.SetActive(false);
    copy.SetParent(&pool, false);
    ExpectTreeFresh(copy, "pooled");
    // The holder moves while the copy is away, so a pose remembered from the first stay under it
    // would now be wrong.
    holder.SetPosition(Vec2{0, 0});
    copy.SetParent(&holder, false);
    copy.SetPosition(Vec2{1, 1});
    copy.SetActive(true);
    ExpectTreeFresh(copy, "back from the pool");
    // The copy is placed at x = 1 and still inherits the holder's scale of 2, so the part is at 1
    // + 2 * 1 = 3.
    EXPECT_NEAR(copy.Find("Part")->Position().x, 3, 1e-5f);

    // A destroyed sibling and parent's other child leave the rest true.
    Destroy(placed);
    Runtime::Step();
    holder.SetLocalRotation(180);
    ExpectTreeFresh(holder, "after a destroyed sibling");
    Runtime::ResetActive();
}

}  // namespace
}  // namespace eng
