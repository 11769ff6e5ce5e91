/*
 * Converts between UTF-8 bytes and code points. Decoding takes the length from the lead byte,
 * gathers the continuation bytes and checks the result; encoding replaces invalid code points, so
 * its own output is well formed.
 */
#include "engine/ui/Utf8.h"

namespace engine {
namespace {

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// Length of the sequence a lead byte starts, 0 for a byte that cannot start one.
int SequenceLength(unsigned char lead) {
    if (lead < 0x80) {
        return 1;
    }
    // C0 and C1 are left out because they could only start overlong forms of values below 0x80.
    if (lead >= 0xC2 && lead <= 0xDF) {
        return 2;
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        return 3;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        return 4;
    }
    return 0;
}

bool Acceptable(char32_t code_point, int length) {
    // Smallest value that needs each length, indexed by length. E0 80 80 decodes to 0, which is
    // below 0x800 and so is refused as overlong.
    static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    return code_point >= kSmallest[length] && code_point <= 0x10FFFF &&
           (code_point < 0xD800 || code_point > 0xDFFF);
}

}  // namespace

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int length = SequenceLength(lead);
        if (length == 0) {
            out.push_back(kReplacementCharacter);
            ++i;
            continue;
        }
        if (length == 1) {
            out.push_back(lead);
            ++i;
            continue;
        }
        // The mask keeps the payload bits of the lead: 0x1F, 0x0F or 0x07 for lengths 2, 3 and 4.
        // E2 82 AC gives 2, then 0x82, then 0x20AC.
        char32_t code_point = lead & (0x7F >> length);
        int taken = 1;
        while (taken < length && i + static_cast<size_t>(taken) < text.size() &&
               IsContinuation(static_cast<unsigned char>(text[i + static_cast<size_t>(taken)]))) {
            code_point = (code_point << 6) |
                         (static_cast<unsigned char>(text[i + static_cast<size_t>(taken)]) & 0x3F);
            ++taken;
        }
        out.push_back(taken == length && Acceptable(code_point, length) ? code_point
                                                                        : kReplacementCharacter);
        // Skips only the bytes used, so the byte that broke a sequence is read again as a lead: E2
        // 82 41 gives U+FFFD and then 'A'.
        i += static_cast<size_t>(taken);
    }
    return out;
}

void AppendUtf8(std::string& out, char32_t code_point) {
    if (code_point > 0x10FFFF || (code_point >= 0xD800 && code_point <= 0xDFFF)) {
        code_point = kReplacementCharacter;
    }
    if (code_point < 0x80) {
        out.push_back(static_cast<char>(code_point));
    } else if (code_point < 0x800) {
        // U+00E9 becomes C3 A9: the upper bits give 3, the lower six 0x29.
        out.push_back(static_cast<char>(0xC0 | (code_point >> 6)));
        out.push_back(static_cast<char>(0x80 | (code_point & 0x3F)));
    } else if (code_point < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (code_point >> 12)));
        out.push_back(static_cast<char>(0x80 | ((code_point >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code_point & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (code_point >> 18)));
        out.push_back(static_cast<char>(0x80 | ((code_point >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((code_point >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code_point & 0x3F)));
    }
}

std::string EncodeUtf8(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t code_point : text) {
        AppendUtf8(out, code_point);
    }
    return out;
}

}  // namespace engine
