/*
 * Checks text drawing from single glyphs up to finished quads. The font tests cover which
 * characters exist and what happens without a font file; the layout tests measure a word first and
 * derive box sizes and expected positions from it, so they do not depend on the metrics of a
 * particular font. The last tests put a Text component on a canvas object and read the quads that
 * BuildDrawList produces after each change.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/core/Log.h"
#include "engine/ui/Font.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiDrawList.h"

namespace {

using engine::Font;
using engine::FontStyle;
using engine::TextAnchor;
using engine::TextLayout;
using engine::TextLayoutSettings;
using engine::TextMarkup;

// Parses the markup first, so the tests can pass plain strings where TextLayout expects runs.
TextLayout Lay(const std::string& text, const Font& font, TextLayoutSettings settings) {
    return TextLayout(TextMarkup::Parse(text), font, settings);
}

TEST(Font, HasAndDrawsEverySpanishCharacter) {
    const Font& font = Font::Get(FontStyle::Regular);
    // Stops the test here when the font could not be loaded, as the checks below would then fail
    // one by one for the same reason.
    ASSERT_TRUE(font.Available()) << font.Path();
    for (char32_t c : std::u32string(U"áéíóúñÑüº¿¡ÁÉÍÓÚ")) {
        EXPECT_TRUE(font.HasGlyph(c)) << static_cast<unsigned>(c);
        const Font::Glyph* glyph = font.Rasterise(c, 40.0f);
        ASSERT_NE(glyph, nullptr) << static_cast<unsigned>(c);
        EXPECT_GT(glyph->extent.x, 0.0f);
        EXPECT_LT(glyph->uv_min.x, glyph->uv_max.x);
    }
    // A space has an advance but nothing to draw, so callers must expect a null glyph for it.
    EXPECT_EQ(font.Rasterise(U' ', 40.0f), nullptr);
    // A character the font lacks draws as a question mark.
    ASSERT_FALSE(font.HasGlyph(U'\u4E2D'));
    // Equal texture coordinates show that both characters use the same glyph image.
    EXPECT_EQ(font.Rasterise(U'\u4E2D', 40.0f)->uv_min, font.Rasterise(U'?', 40.0f)->uv_min);
}

TEST(Font, MissingFileMeasuresWithAFixedAdvanceAndLogsOnce) {
    int warnings = 0;
    // Registered before the font is constructed, so a warning is counted whether it comes from the
    // constructor or from a later call.
    const int listener = engine::Log::AddListener([&](engine::LogLevel level, const std::string&) {
        warnings += level == engine::LogLevel::Warning ? 1 : 0;
    });
    Font missing("/nonexistent/NoSuchFont.ttf");
    EXPECT_FALSE(missing.Available());
    // A wide and a narrow letter measure the same, which shows that the advance does not depend on
    // the character.
    EXPECT_FLOAT_EQ(missing.Advance(U'W', 40.0f), missing.Advance(U'i', 40.0f));
    EXPECT_GT(missing.Advance(U'W', 40.0f), 0.0f);
    EXPECT_EQ(missing.Rasterise(U'W', 40.0f), nullptr);
    TextLayoutSettings settings;
    settings.box = {1000, 100};
    const TextLayout layout = Lay("Menú", missing, settings);
    // "Menú" is five bytes but four characters, and the width counts characters. No font size was
    // set, so the layout uses its default of 32.
    EXPECT_FLOAT_EQ(layout.Extent().x, 4 * missing.Advance(U'M', 32.0f));
    engine::Log::RemoveListener(listener);
    EXPECT_EQ(warnings, 1);
}

TEST(TextLayout, BreaksAtLineBreaksAndWrapsAtSpaces) {
    const Font& font = Font::Get(FontStyle::Regular);
    TextLayoutSettings settings;
    settings.font_size = 40.0f;
    settings.box = {10000, 500};
    // The two breaks in a row leave an empty line between "dos" and "tres", which counts as the
    // fourth.
    EXPECT_EQ(Lay("uno\ndos\n\ntres", font, settings).LineCount(), 4);

    const float word = Lay("aaaa", font, settings).Extent().x;
    // Room for two words and the space between them but not for a third, so four words fill two
    // lines of two.
    settings.box.x = word * 2.5f;
    const TextLayout wrapped = Lay("aaaa aaaa aaaa aaaa", font, settings);
    EXPECT_EQ(wrapped.LineCount(), 2);
    // The widths match only if the space at which the first line wraps is not counted in its
    // width.
    EXPECT_NEAR(wrapped.LineWidth(0), wrapped.LineWidth(1), 0.01f);
    EXPECT_LE(wrapped.LineWidth(0), settings.box.x);
    // A word wider than the box breaks between its characters.
    settings.box.x = word * 0.6f;
    // Two of the four equal letters take 0.5 of the word's width and fit into 0.6, while three
    // would need 0.75, so the word splits two and two.
    EXPECT_EQ(Lay("aaaa", font, settings).LineCount(), 2);
    settings.wrap = false;
    EXPECT_EQ(Lay("aaaa aaaa aaaa", font, settings).LineCount(), 1);
}

TEST(TextLayout, AlignsLinesInTheBox) {
    const Font& font = Font::Get(FontStyle::Regular);
    TextLayoutSettings settings;
    settings.font_size = 40.0f;
    settings.box = {1000, 300};
    const float width = Lay("Hola", font, settings).Extent().x;
    const float height = Lay("Hola", font, settings).Extent().y;
    // The expected place of the caret before the first character: x is the left edge of the line
    // and top its upper edge, both measured from the upper left corner of the box.
    struct Case {
        TextAnchor alignment;
        float x;
        float top;
    };
    // Centring leaves half of the spare room on each side; lower right puts all of it to the left
    // and above.
    for (const Case& c : {Case{TextAnchor::UpperLeft, 0.0f, 0.0f},
                          Case{TextAnchor::MiddleCenter, (1000 - width) / 2, (300 - height) / 2},
                          Case{TextAnchor::LowerRight, 1000 - width, 300 - height}}) {
        settings.alignment = c.alignment;
        const TextLayout layout = Lay("Hola", font, settings);
        EXPECT_NEAR(layout.CaretPosition(0).x, c.x, 0.01f) << static_cast<int>(c.alignment);
        EXPECT_NEAR(layout.CaretPosition(0).y, c.top, 0.01f) << static_cast<int>(c.alignment);
    }
}

TEST_F(UiFixture, TextDrawsOneQuadPerVisibleCharacterInMarkupColours) {
    engine::SceneObject& object = Scene().CreateObject("valor", canvas_object);
    object.AddComponent<engine::UiRect>().Place({0.5f, 0.5f}, {0, 0}, {800, 100});
    auto& text = object.AddComponent<engine::Text>();
    text.SetColor({1, 1, 0, 0.5f});
    text.SetText("<color=white>1º</color> 3500");
    const engine::UiDrawList& list = Ui().BuildDrawList();
    // The markup leaves seven characters, "1º 3500", and the space draws nothing, so six quads
    // remain.
    ASSERT_EQ(list.Size(), 6u);
    // The colour comes from the tag, but its alpha of 1 is multiplied by the component's 0.5.
    EXPECT_EQ(list.Quads()[0].color, (engine::Color{1, 1, 1, 0.5f})) << "markup keeps opacity";
    // Quads 0 and 1 are the white "1º"; quad 2 is the "3", the first character outside the tag, in
    // the component's own colour.
    EXPECT_EQ(list.Quads()[2].color, (engine::Color{1, 1, 0, 0.5f}));
    for (const engine::UiQuad& quad : list.Quads()) {
        ASSERT_NE(quad.texture, nullptr);
        // Corner 1 lies to the right of corner 0, and corner 3 lies below it.
        EXPECT_GT(quad.corners[1].x, quad.corners[0].x);
        EXPECT_GT(quad.corners[3].y, quad.corners[0].y) << "y grows downwards on the screen";
    }
    // Each character sits right of the one before it.
    for (size_t i = 1; i < list.Size(); ++i) {
        EXPECT_GT(list.Quads()[i].corners[0].x, list.Quads()[i - 1].corners[0].x);
    }

    text.SetText("a\nb\n\nc");
    EXPECT_EQ(Ui().BuildDrawList().Size(), 3u) << "line breaks draw nothing";

    text.SetText("<color=nope>ok");
    // All twelve characters of the tag are drawn as well as the two of "ok".
    EXPECT_EQ(Ui().BuildDrawList().Size(), 14u) << "a malformed tag shows as typed";
    text.SetEnabled(false);
    EXPECT_TRUE(Ui().BuildDrawList().Empty());
}

TEST_F(UiFixture, LargerFontSizesDrawLargerGlyphs) {
    engine::SceneObject& object = Scene().CreateObject("zoom", canvas_object);
    object.AddComponent<engine::UiRect>().Place({0.5f, 0.5f}, {0, 0}, {1600, 400});
    auto& text = object.AddComponent<engine::Text>();
    text.SetText("H");
    text.SetFontSize(40);
    // Kept as a copy, so the measurement does not depend on the draw list staying unchanged when
    // it is built again.
    const engine::UiQuad small = Ui().BuildDrawList().Quads().at(0);
    text.SetFontSize(80);
    const engine::UiQuad large = Ui().BuildDrawList().Quads().at(0);
    const float small_height = small.corners[3].y - small.corners[0].y;
    const float large_height = large.corners[3].y - large.corners[0].y;
    // Compared as a ratio with some slack, from 1.9 to 2.1, so the check does not depend on the
    // exact height of the letter.
    EXPECT_NEAR(large_height / small_height, 2.0f, 0.1f);
}

}  // namespace
