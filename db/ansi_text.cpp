// Conversion between Windows-1252 and UTF-8.
#include "db/ansi_text.h"

namespace {

// 0x80..0x9F are the only bytes whose character differs from its number.
const char16_t kHigh[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                            0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                            0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                            0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Writes at most three bytes, which covers code points below 0x10000, the only ones AnsiToUtf8
// passes. For example, 0xE9 gives 0xC0|3 = C3, then 0x80|0x29 = A9.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// ASCII and 0xA0..0xFF are their own byte. Other code points are searched in kHigh, and the
// match's index plus 0x80 is the byte. Anything else becomes '?'.
char AnsiOf(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == c) return static_cast<char>(0x80 + i);
    return '?';
}

}  // namespace

std::string AnsiToUtf8(const char* text, std::size_t length) {
    std::string out;
    // Each byte yields at least one UTF-8 byte, so the input length is a lower bound on the output
    // size.
    out.reserve(length);
    for (std::size_t i = 0; i < length; ++i) {
        const auto b = static_cast<unsigned char>(text[i]);
        AppendUtf8(out, b >= 0x80 && b < 0xA0 ? kHigh[b - 0x80] : b);
    }
    return out;
}

std::string Utf8ToAnsi(const char* text) {
    std::string out;
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    while (*p) {
        char32_t c = *p;
        // The lead byte tells how many continuation bytes follow. A stray continuation byte, or a
        // lead byte of 0xF8 or above, gives -1.
        int more = c < 0x80             ? 0
                   : (c & 0xE0) == 0xC0 ? 1
                   : (c & 0xF0) == 0xE0 ? 2
                   : (c & 0xF8) == 0xF0 ? 3
                                        : -1;
        // An invalid lead byte costs one '?', and decoding resumes at the very next byte.
        if (more < 0) {
            out += '?';
            ++p;
            continue;
        }
        // Keeps only the lead byte's payload bits: 0x1F, 0x0F or 0x07 for one, two or three
        // continuation bytes.
        c &= more == 0 ? 0x7F : (0x3F >> more);
        ++p;
        bool ok = true;
        for (int i = 0; i < more; ++i, ++p) {
            // A missing continuation byte stops the sequence without moving past it, so that byte
            // is read again as a new lead. The string's NUL fails this test too, so the loop never
            // reads past the end.
            if ((*p & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            c = (c << 6) | (*p & 0x3F);
        }
        // C3 A9 builds (3 << 6) | 0x29 = 0xE9. A broken sequence, or one that decodes to 0, gives
        // a single '?', so no NUL is ever placed in the output.
        out += ok && c != 0 ? AnsiOf(c) : '?';
    }
    return out;
}
