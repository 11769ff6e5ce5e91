/*
 * Parses the colour markup in stages. Tokenize splits the decoded text into literals and
 * well-formed colour tags, MatchTags pairs opens with closes, and Parse walks the tokens with a
 * stack of colours to build the runs. Each tag token keeps its source text, so a tag left without
 * a partner can be put back into the output unchanged. VisibleText is Parse with the colours
 * dropped, so both agree on what counts as markup.
 */
#include "engine/ui/TextMarkup.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

#include "engine/ui/Utf8.h"

namespace engine {
namespace {

struct NamedColor {
    std::string_view name;
    unsigned rgb;
};

// Names must be lower case here, as ParseColor lowers its input before comparing.
constexpr std::array<NamedColor, 23> kNamedColors = {{
    {"aqua", 0x00FFFF},    {"black", 0x000000},    {"blue", 0x0000FF},      {"brown", 0xA52A2A},
    {"cyan", 0x00FFFF},    {"darkblue", 0x0000A0}, {"fuchsia", 0xFF00FF},   {"green", 0x008000},
    {"grey", 0x808080},    {"gray", 0x808080},     {"lightblue", 0xADD8E6}, {"lime", 0x00FF00},
    {"magenta", 0xFF00FF}, {"maroon", 0x800000},   {"navy", 0x000080},      {"olive", 0x808000},
    {"orange", 0xFFA500},  {"purple", 0x800080},   {"red", 0xFF0000},       {"silver", 0xC0C0C0},
    {"teal", 0x008080},    {"white", 0xFFFFFF},    {"yellow", 0xFFFF00},
}};

std::string Lower(std::string_view text) {
    std::string out(text);
    // The lambda takes an unsigned char because std::tolower is undefined for negative values
    // other than EOF.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// Takes lower-case digits only; ParseColor lowers them first and passes at most six, so the value
// cannot overflow. "ff" gives 15 * 16 + 15 = 255, and one bad character refuses the whole string.
std::optional<unsigned> ParseHex(std::string_view digits) {
    unsigned value = 0;
    for (char c : digits) {
        const int digit = std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                          : (c >= 'a' && c <= 'f')                    ? c - 'a' + 10
                                                                      : -1;
        if (digit < 0) {
            return std::nullopt;
        }
        value = value * 16 + static_cast<unsigned>(digit);
    }
    return value;
}

// Splits 0xRRGGBB into channels in [0, 1]: 0xFFA500 gives 1, 165 / 255 (about 0.647) and 0.
Color FromRgb(unsigned rgb, float alpha) {
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f,
            static_cast<float>((rgb >> 8) & 0xFF) / 255.0f, static_cast<float>(rgb & 0xFF) / 255.0f,
            alpha};
}

enum class TokenKind { Literal, Open, Close };

// `text` holds the source characters, brackets included for a tag. `color` has meaning only for an
// Open token, and `matched` is set only by MatchTags.
struct Token {
    TokenKind kind = TokenKind::Literal;
    std::u32string text;
    Color color;
    bool matched = false;
};

// One character outside ASCII empties the result, so the tag is not recognised. Cutting characters
// to a byte instead could fake a match: U+0163 would turn into 'c'.
std::string Ascii(std::u32string_view text) {
    std::string out;
    for (char32_t c : text) {
        if (c > 0x7F) {
            return {};
        }
        out.push_back(static_cast<char>(c));
    }
    return out;
}

// `inside` is what stands between '<' and '>'.
Token ReadTag(std::u32string_view inside) {
    // The token stays a Literal carrying the full "<...>" unless the tag proves well formed.
    // Spaces are not trimmed, so "color = red" remains text.
    Token token;
    token.text.reserve(inside.size() + 2);
    token.text.push_back(U'<');
    token.text.append(inside);
    token.text.push_back(U'>');
    const std::string tag = Lower(Ascii(inside));
    if (tag == "/color") {
        token.kind = TokenKind::Close;
        return token;
    }
    static constexpr std::string_view kOpen = "color=";
    if (tag.starts_with(kOpen)) {
        // An unreadable colour leaves the token a Literal.
        if (std::optional<Color> color = TextMarkup::ParseColor(tag.substr(kOpen.size()))) {
            token.kind = TokenKind::Open;
            token.color = *color;
        }
    }
    return token;
}

// Joins neighbouring literals into one token, so a stray '<' or an unknown tag does not split the
// text around it.
void AppendLiteral(std::vector<Token>& tokens, std::u32string_view text) {
    if (text.empty()) {
        return;
    }
    if (tokens.empty() || tokens.back().kind != TokenKind::Literal) {
        tokens.push_back(Token{});
    }
    tokens.back().text.append(text);
}

// "a<<color=red>b" gives the literal "a<", an Open token and the literal "b": the first '<' meets
// another '<' before any '>', so it is plain text.
std::vector<Token> Tokenize(std::u32string_view text) {
    std::vector<Token> tokens;
    size_t i = 0;
    while (i < text.size()) {
        const size_t open = text.find(U'<', i);
        if (open == std::u32string_view::npos) {
            AppendLiteral(tokens, text.substr(i));
            break;
        }
        AppendLiteral(tokens, text.substr(i, open - i));
        const size_t close = text.find_first_of(U"<>", open + 1);
        if (close == std::u32string_view::npos || text[close] == U'<') {
            // No tag starts here; the '<' is plain text and the next one may start a tag.
            AppendLiteral(tokens, text.substr(open, 1));
            i = open + 1;
            continue;
        }
        Token tag = ReadTag(text.substr(open + 1, close - open - 1));
        if (tag.kind == TokenKind::Literal) {
            AppendLiteral(tokens, tag.text);
        } else {
            tokens.push_back(std::move(tag));
        }
        i = close + 1;
    }
    return tokens;
}

// A close pairs with the nearest open still waiting. In "<color=red>a<color=blue>b</color>" the
// close takes the blue tag, and the red one stays unmatched and is shown as text. The matched
// pairs are therefore properly nested.
void MatchTags(std::vector<Token>& tokens) {
    std::vector<size_t> open;
    for (size_t i = 0; i < tokens.size(); ++i) {
        if (tokens[i].kind == TokenKind::Open) {
            open.push_back(i);
        } else if (tokens[i].kind == TokenKind::Close && !open.empty()) {
            tokens[open.back()].matched = true;
            tokens[i].matched = true;
            open.pop_back();
        }
    }
}

// Extends the last run when the colour is the same, so neighbouring runs always differ in colour;
// having no colour counts as different from any colour.
void AppendToRuns(std::vector<TextRun>& runs, std::u32string_view text,
                  const std::optional<Color>& color) {
    if (text.empty()) {
        return;
    }
    if (runs.empty() || runs.back().color != color) {
        runs.push_back(TextRun{{}, color});
    }
    runs.back().text.append(text);
}

}  // namespace

std::optional<Color> TextMarkup::ParseColor(std::string_view value) {
    std::string text = Lower(value);
    // The quotes must be the same at both ends; the size check keeps a lone quote from counting as
    // its own pair.
    if (text.size() >= 2 && (text.front() == '"' || text.front() == '\'') &&
        text.back() == text.front()) {
        text = text.substr(1, text.size() - 2);
    }
    if (text.starts_with('#')) {
        const std::string digits = text.substr(1);
        if (digits.size() != 6 && digits.size() != 8) {
            return std::nullopt;
        }
        const std::optional<unsigned> rgb = ParseHex(std::string_view(digits).substr(0, 6));
        // Six digits mean opaque; eight carry the alpha last, so "#ff000080" has alpha 128 / 255,
        // about 0.5.
        const std::optional<unsigned> alpha =
            digits.size() == 8 ? ParseHex(std::string_view(digits).substr(6)) : 255u;
        if (!rgb || !alpha) {
            return std::nullopt;
        }
        return FromRgb(*rgb, static_cast<float>(*alpha) / 255.0f);
    }
    for (const NamedColor& named : kNamedColors) {
        if (named.name == text) {
            return FromRgb(named.rgb, 1.0f);
        }
    }
    return std::nullopt;
}

// The innermost open colour wins and the outer one returns at its close:
// "<color=red>a<color=blue>b</color>c</color>" gives a red, b blue and c red.
std::vector<TextRun> TextMarkup::Parse(std::string_view utf8) {
    std::vector<Token> tokens = Tokenize(DecodeUtf8(utf8));
    MatchTags(tokens);
    std::vector<TextRun> runs;
    std::vector<Color> colors;
    for (const Token& token : tokens) {
        // Covers literals as well as tags without a partner, which take the colour around them.
        if (!token.matched) {
            AppendToRuns(runs, token.text,
                         colors.empty() ? std::nullopt : std::optional<Color>(colors.back()));
        } else if (token.kind == TokenKind::Open) {
            colors.push_back(token.color);
        } else {
            // The stack cannot be empty here, since MatchTags marks a close only together with an
            // earlier open.
            colors.pop_back();
        }
    }
    return runs;
}

// A TextLayout makes one glyph per character of the same runs, so an index into this string is
// also a glyph index.
std::u32string TextMarkup::VisibleText(std::string_view utf8) {
    std::u32string text;
    for (const TextRun& run : Parse(utf8)) {
        text += run.text;
    }
    return text;
}

}  // namespace engine
