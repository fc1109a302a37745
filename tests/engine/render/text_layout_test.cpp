/*
 * Builds text layouts from short marked-up strings and checks the glyph quads, colours, sizes and
 * line counts that come back. Each test fills a TextStyle, passes it with a box to
 * TextLayout::Build and reads the returned layout; no frame is drawn. Several tests change one
 * style between builds, so their statements depend on order. The order of the quads matters too,
 * since they are compared by index.
 */
#include <gtest/gtest.h>

#include "engine/render/font.h"
#include "engine/render/render_fixture.h"
#include "engine/render/text_layout.h"
#include "engine/render/texture.h"

namespace eng {
namespace {

using Text = testing::RenderFixture;

// Keeps one colour per quad in quad order, so comparing the lists also checks the number of quads:
// a tag shown as text would make the list longer.
std::vector<Color> FillColors(const TextLayout& layout) {
    std::vector<Color> colors;
    for (const GlyphQuad& quad : layout.quads) colors.push_back(quad.color);
    return colors;
}

TEST_F(Text, ColourTagsInEveryFormAndUnclosedTagsRunToTheEnd) {
    TextStyle style;
    const Color white = Color::White(), red = Color::Red();
    Color green;
    ASSERT_TRUE(ParseHtmlColor("green", 5, green));
    const Color teal = Color::Hex(0x00ff80);
    // In the last case the closing tag ends only the green, so c returns to the red still open
    // around it, not to white.
    struct Case {
        const char* text;
        std::vector<Color> colors;
    } cases[] = {
        {"a<color=red>b</color>c", {white, red, white}},
        {"<color=\"green\">ab", {green, green}},
        {"<color=#00FF80>a</color>b", {teal, white}},
        {"<color=red>a<color=green>b</color>c", {red, green, red}},
    };
    for (const Case& c : cases) {
        TextLayout layout = TextLayout::Build(c.text, style, {1000, 200});
        EXPECT_EQ(FillColors(layout), c.colors) << c.text;
    }
}

TEST_F(Text, PlainSwitchAndUnknownTagsShowTheTagsAsText) {
    TextStyle style;
    EXPECT_EQ(TextLayout::Build("<color=red>ab</color>", style, {2000, 200}).quads.size(), 2u);
    style.richText = false;
    // With rich text off each character is a quad: 11 for the opening tag, 2 for the letters and 8
    // for the closing tag.
    EXPECT_EQ(TextLayout::Build("<color=red>ab</color>", style, {2000, 200}).quads.size(), 21u);
    style.richText = true;
    EXPECT_EQ(TextLayout::Build("<b>a", style, {2000, 200}).quads.size(), 4u);
    // Without its closing bracket the tag is plain text: a and ten more characters.
    EXPECT_EQ(TextLayout::Build("a<color=red", style, {2000, 200}).quads.size(), 11u);
}

TEST_F(Text, SizeTagsScaleGlyphsAbsolutelyOrByPercent) {
    TextStyle style;
    style.size = 40;
    float plain = TextLayout::Build("H", style, {1000, 400}).quads[0].rect.height;
    // Against the base size of 40, 80 gives a ratio of 2, and 150% means 60, a ratio of 1.5.
    float absolute = TextLayout::Build("<size=80>H", style, {1000, 400}).quads[0].rect.height;
    float percent = TextLayout::Build("<size=150%>H</size>", style, {1000, 400}).quads[0].rect.height;
    EXPECT_NEAR(absolute / plain, 2.0f, 0.05f);
    EXPECT_NEAR(percent / plain, 1.5f, 0.05f);
}

TEST_F(Text, InlineSpritesComeFromTheInlineFolder) {
    TextStyle style;
    TextLayout layout = TextLayout::Build("Gold <sprite=1> 25", style, {1000, 200});
    Sprite gold = Sprite::Find("ui/inline/1");
    // Looks the sprite up by texture, as the glyphs before it make its index depend on the text.
    auto it = std::find_if(layout.quads.begin(), layout.quads.end(),
                           [&](const GlyphQuad& quad) { return quad.texture == gold.GetTexture(); });
    ASSERT_NE(it, layout.quads.end());
    EXPECT_EQ(it->uv, gold.TextureRect());
    EXPECT_NEAR(it->rect.height, style.size, 0.01f);
    // An unknown sprite stays as text.
    EXPECT_EQ(TextLayout::Build("<sprite=99>", style, {1000, 200}).quads.size(), 11u);
}

TEST_F(Text, WordsWrapAtSpacesInsideTheWidthAndAlign) {
    TextStyle style;
    style.size = 40;
    TextLayout one = TextLayout::Build("alpha beta gamma", style, {2000, 400});
    EXPECT_EQ(one.lineCount, 1);
    float wide = one.size.x;
    // Box widths derive from the measured single line, so the test holds no font metrics of its
    // own.
    TextLayout wrapped = TextLayout::Build("alpha beta gamma", style, {wide * 0.7f, 400});
    EXPECT_EQ(wrapped.lineCount, 2);
    EXPECT_LE(wrapped.size.x, wide * 0.7f);
    EXPECT_NEAR(wrapped.size.y, one.size.y * 2, 0.5f);
    style.wrap = false;
    EXPECT_EQ(TextLayout::Build("alpha beta gamma", style, {wide * 0.7f, 400}).lineCount, 1);

    // Wrapping was turned off just above and must be restored for the builds below.
    style.wrap = true;
    style.align = TextAlign::Left;
    float left = TextLayout::Build("ab", style, {1000, 100}).quads[0].rect.x;
    style.align = TextAlign::Right;
    TextLayout right = TextLayout::Build("ab", style, {1000, 100});
    EXPECT_LT(left, 10);
    EXPECT_GT(right.quads[0].rect.x, 1000 - right.size.x - 10);
}

TEST_F(Text, ShrinkToFitPicksTheLargestSizeThatFitsBetweenTheBounds) {
    TextStyle style;
    style.autoSize = true;
    style.minSize = 20;
    style.maxSize = 120;
    TextLayout roomy = TextLayout::Build("Hi", style, {1000, 1000});
    EXPECT_FLOAT_EQ(roomy.fontSize, 120);
    TextLayout tight = TextLayout::Build("A rather long line of text", style, {400, 300});
    EXPECT_LT(tight.fontSize, 120);
    EXPECT_GT(tight.fontSize, 20);
    EXPECT_TRUE(tight.fits);
    EXPECT_LE(tight.size.y, 300.5f);
    // Even the minimum size overflows this box: the size stops at 20 and only the flag reports the
    // overflow.
    TextLayout cramped = TextLayout::Build("Far too much text for so small a box", style, {60, 20});
    EXPECT_FLOAT_EQ(cramped.fontSize, 20);
    EXPECT_FALSE(cramped.fits);
}

TEST_F(Text, OutlinesLieUnderEveryFillAndNamesCountCodePoints) {
    TextStyle style;
    style.outlineWidth = 4;
    style.outlineColor = Color::Black();
    TextLayout layout = TextLayout::Build("ab", style, {1000, 200});
    ASSERT_EQ(layout.quads.size(), 4u);
    EXPECT_EQ(layout.quads[0].color, Color::Black());
    EXPECT_EQ(layout.quads[1].color, Color::Black());
    // Quads 0 and 2 are the outline and fill of the same letter, so the wider one shows the
    // outline's growth.
    EXPECT_GT(layout.quads[0].rect.width, layout.quads[2].rect.width);
    // Five code points but eight bytes in UTF-8, so a byte count would fail here.
    EXPECT_EQ(CodePointCount("Zoë ✓"), 5u);
}

}  // namespace
}  // namespace eng
