/*
 * Checks that classes registered as a group can be looked up by their bare declared name, whatever
 * namespace they sit in. DeclaredName is tested at compile time and the registry at run time.
 */
#include "engine/core/class_info.h"

#include <gtest/gtest.h>

namespace Outer::Inner {
struct TestLantern : eng::Referent {};
struct TestWick : eng::Referent {};
}  // namespace Outer::Inner

namespace {
struct TestHidden : eng::Referent {};

// Registration happens while this namespace-scope constant is initialised, before the test looks
// the names up.
const bool registered = eng::RegisterClasses<Outer::Inner::TestLantern, Outer::Inner::TestWick, TestHidden>();

static_assert(eng::DeclaredName<Outer::Inner::TestLantern>() == "TestLantern");
static_assert(eng::DeclaredName<TestHidden>() == "TestHidden");
static_assert(eng::DeclaredName<eng::Referent>() == "Referent");

TEST(ClassInfo, ClassesRegisteredTogetherAreFoundByTheNamesTheyAreDeclaredWith) {
    ASSERT_TRUE(registered);
    for (const auto* name : {"TestLantern", "TestWick", "TestHidden"}) {
        const eng::ClassInfo* info = eng::ClassInfo::Find(name);
        ASSERT_NE(info, nullptr) << name;
        EXPECT_EQ(info->Name(), name);
    }
    EXPECT_EQ(eng::ClassInfo::Find("TestLantern"), &eng::ClassOf<Outer::Inner::TestLantern>());
    // The namespace is not part of the key, so the qualified name finds nothing.
    EXPECT_EQ(eng::ClassInfo::Find("Outer::Inner::TestLantern"), nullptr);
}
}  // namespace
