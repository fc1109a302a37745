/*
 * Covers a text asset's fallback to its key, its change event and the filling of placeholders;
 * each test creates its own asset and unloads all of them at the end.
 */
#include <gtest/gtest.h>

#include "game/data/so_text.h"

namespace Brackenspire::Data {
namespace {

TEST(Text, AnEmptyTextShowsItsKeyUntilItIsSet) {
    auto& text = Assets::Create<SOText>("texts/menu/Welcome");
    std::vector<std::string> heard;
    text.OnTextChange.Add(&text, [&](const std::string& value) { heard.push_back(value); });
    EXPECT_EQ(text.Text(), "Welcome");
    text.SetText("Hello, survivor");
    EXPECT_EQ(text.ToString(), "Hello, survivor");
    EXPECT_EQ(heard, std::vector<std::string>{"Hello, survivor"});
    EXPECT_EQ(SOText::Of(nullptr), "");
    Assets::UnloadAll();
}

TEST(Text, FormatReplacesEveryKeyPairByPair) {
    auto& text = Assets::Create<SOText>("texts/login/Missing");
    text.SetText("{service} is missing; {service} is needed for {what}");
    // Pairs apply in order, each to the result of the one before. The first turns {service} into
    // {what}, which the second then replaces along with the {what} already there.
    std::vector<std::pair<std::string, std::string>> pairs{{"service", "{what}"}, {"what", "sign-in"}};
    EXPECT_EQ(text.Format(pairs), "sign-in is missing; sign-in is needed for sign-in");
    EXPECT_EQ(text.Format({}), text.Text());
    Assets::UnloadAll();
}

}  // namespace
}  // namespace Brackenspire::Data
