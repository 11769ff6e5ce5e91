/*
 * Checks how colour tags and UTF-8 bytes turn into the text a player sees. A table of cases fixes
 * the exact runs that the markup parser gives, with tags it cannot use kept as plain text. Two
 * further tests cover the stripped text and the UTF-8 conversions. The last one sends random input
 * down the whole path, from bytes to runs to laid-out glyphs, and checks at each stage that the
 * character counts and contents still agree.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/ui/Font.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/TextMarkup.h"
#include "engine/ui/Utf8.h"

namespace {

using engine::Color;
using engine::TextMarkup;
using engine::TextRun;

constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kRed{1, 0, 0, 1};
// Full green goes by the name lime in the markup, as the nested case shows.
constexpr Color kGreen{0, 1, 0, 1};

struct MarkupCase {
    const char* name;
    const char* input;
    // Text outside a working tag has no colour (nullopt, or {} in the table), which is not the
    // same as white.
    std::vector<TextRun> runs;
};

class TextMarkupCases : public ::testing::TestWithParam<MarkupCase> {};

// Whole vectors are compared, so the split matters as well as the text: two neighbouring runs of
// one colour would not equal a single run.
TEST_P(TextMarkupCases, ParsesIntoColouredRuns) {
    EXPECT_EQ(TextMarkup::Parse(GetParam().input), GetParam().runs);
}

// googletest finds this through the namespace of its argument, so it must stay in the same
// namespace as MarkupCase.
void PrintTo(const MarkupCase& c, std::ostream* out) {
    *out << c.name;
}

// A closing tag pairs with the nearest open one. In outer_unclosed it ends white, so red is left
// without a close and its tag becomes text, in one uncoloured run with the "a" after it. The names
// become part of the test names, so they must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Markup, TextMarkupCases,
    ::testing::Values(
        MarkupCase{"plain", "Etapa 1", {{U"Etapa 1", std::nullopt}}},
        MarkupCase{
            "reward", "<color=white>1º</color> 3500", {{U"1º", kWhite}, {U" 3500", std::nullopt}}},
        MarkupCase{"hex_and_case", "<COLOR=#FF0000>a</color>b", {{U"a", kRed}, {U"b", {}}}},
        MarkupCase{"quoted_with_alpha",
                   "<color=\"#00FF0080\">a</color>",
                   {{U"a", Color{0, 1, 0, 128.0f / 255.0f}}}},
        MarkupCase{"nested",
                   "<color=red>a<color=lime>b</color>c</color>",
                   {{U"a", kRed}, {U"b", kGreen}, {U"c", kRed}}},
        MarkupCase{
            "unknown_colour_stays", "<color=rojo>x</color>", {{U"<color=rojo>x</color>", {}}}},
        MarkupCase{"short_hex_stays", "<color=#FFF>x</color>", {{U"<color=#FFF>x</color>", {}}}},
        MarkupCase{"unclosed_stays", "<color=red>x", {{U"<color=red>x", {}}}},
        MarkupCase{"stray_close_stays", "x</color>", {{U"x</color>", {}}}},
        MarkupCase{"outer_unclosed",
                   "<color=red>a<color=white>b</color>",
                   {{U"<color=red>a", {}}, {U"b", kWhite}}},
        MarkupCase{"other_tags_stay", "<b>¡Ya!</b>", {{U"<b>¡Ya!</b>", {}}}},
        MarkupCase{"lone_brackets", "a < b > c <", {{U"a < b > c <", {}}}},
        MarkupCase{"bracket_before_tag", "<<color=red>x</color>", {{U"<", {}}, {U"x", kRed}}},
        MarkupCase{"empty_value", "<color=>x</color>", {{U"<color=>x</color>", {}}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TextMarkup, VisibleTextDropsOnlyTheMarkup) {
    EXPECT_EQ(TextMarkup::VisibleText("<color=white>1º</color> ¿Año?"), U"1º ¿Año?");
}

// The malformed literal is split because b, c and d are hex digits: "\x80b" in one piece would
// read as a single escape.
TEST(Utf8, DecodesSpanishAndReplacesMalformedBytes) {
    EXPECT_EQ(engine::DecodeUtf8("áéíóúñº¿¡"), U"áéíóúñº¿¡");
    // A stray continuation byte, a truncated sequence, an overlong slash, a surrogate.
    EXPECT_EQ(engine::DecodeUtf8("a\x80"
                                 "b\xC3"
                                 "c\xC0\xAF"
                                 "d\xED\xA0\x80"),
              U"a\uFFFDb\uFFFDc\uFFFD\uFFFDd\uFFFD");
    EXPECT_EQ(engine::EncodeUtf8(U"Menú Principal €𝄞"), "Menú Principal €𝄞");
}

// Texts come from tables, translations and the player's typing: random bytes mixed with pieces
// of markup must decode, parse and lay out without harm, and whatever the player reads must
// come back out of an encode and decode unchanged.
TEST(TextMarkup, RandomBytesAndBrokenTagsParseAndLayOut) {
    // Whole tags, cut tags and cut UTF-8 sequences; a lone \xC3 may be completed by the random
    // byte that follows it.
    const std::vector<std::string> pieces = {"<color=white>",
                                             "</color>",
                                             "<color=#FF0000>",
                                             "<color=",
                                             ">",
                                             "<",
                                             "º",
                                             "¿",
                                             "\n",
                                             " ",
                                             "a",
                                             "\xF0\x9F",
                                             "\xC3",
                                             "\xFF",
                                             "<color=#12345678>"};
    // The fixed seed makes a failing round repeatable with the same standard library.
    std::mt19937 random(7);
    const engine::Font& font = engine::Font::Get(engine::FontStyle::Regular);
    for (int round = 0; round < 300; ++round) {
        std::string text;
        const int count = std::uniform_int_distribution<int>(0, 24)(random);
        for (int i = 0; i < count; ++i) {
            // About one part in four is a raw byte, zero included.
            if (std::uniform_int_distribution<int>(0, 3)(random) == 0) {
                text += static_cast<char>(std::uniform_int_distribution<int>(0, 255)(random));
            } else {
                text += pieces[std::uniform_int_distribution<size_t>(0, pieces.size() - 1)(random)];
            }
        }
        const std::vector<TextRun> runs = TextMarkup::Parse(text);
        std::u32string shown;
        for (const TextRun& run : runs) {
            shown += run.text;
        }
        EXPECT_EQ(shown, TextMarkup::VisibleText(text));
        // Holds even for malformed input, as the replacement character U+FFFD is itself valid to
        // encode.
        EXPECT_EQ(engine::DecodeUtf8(engine::EncodeUtf8(shown)), shown);
        engine::TextLayoutSettings settings;
        settings.box = {static_cast<float>(std::uniform_int_distribution<int>(0, 300)(random)),
                        100};
        const engine::TextLayout layout(runs, font, settings);
        // One glyph for each code point, line breaks and spaces included, so that caret indexes
        // match text indexes.
        EXPECT_EQ(layout.Glyphs().size(), shown.size());
        // The bound is inclusive: the caret also has a place after the last character, and one in
        // an empty text.
        for (size_t i = 0; i <= shown.size(); ++i) {
            const engine::Vec2 caret = layout.CaretPosition(i);
            EXPECT_TRUE(std::isfinite(caret.x) && std::isfinite(caret.y));
        }
    }
}

}  // namespace
