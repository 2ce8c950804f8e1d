// One strict pass over an XML document, for readers that need a few values of a large file
// (the points of a track): no tree is built and no text is copied. The pass takes only the
// plain shape that recording apps write: elements, attributes, text, comments, CDATA where
// no value is read, a declaration and comments before the root. On anything else it gives
// up, having handed nothing on, and the caller parses the document with pugixml as before:
// a doctype, a processing instruction inside the root, a name that is not ASCII, a NUL,
// anything but text inside an element whose text is read, any fault of form, more than
// MAX_DEPTH elements open. So whatever the pass takes, pugixml (with the options of
// xml_activities.cpp: embedded text, escapes, no end-of-line normalising) takes too and
// gives the same values: an element's text is its first run of text, left out when it is
// only blanks; an attribute's value is its bytes between the quotes; except that pugixml
// reads an escape ("&amp;") as what it stands for. The handler gives up on a value holding
// '&' whenever that could make a difference (HasEscape).
//
// Only UTF-8 is taken: a document that declares another encoding (or whose NULs or marks
// say UTF-16 or UTF-32) is given up, since pugixml converts it first.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace xml_scan {

// What the handler wants of an element it is told of: nothing (the element and all it holds
// are only checked for form), its text, its attributes and child elements, or nothing more
// of this document (the pass gives up).
enum class Want { Skip, Text, Children, GiveUp };

constexpr std::size_t MAX_DEPTH = 4096;

namespace detail {

// Name characters as pugixml tells them, in ASCII: START may begin a name, PART may only
// continue one. A byte above 0x7F is pugixml's name character too, but not this pass's.
enum : unsigned char { OTHER = 0, START = 1, PART = 2, BEYOND = 3, SPACE = 4 };

struct Classes {
    unsigned char of[256] = {};
    constexpr Classes() {
        for (int c = 'A'; c <= 'Z'; ++c) of[c] = START;
        for (int c = 'a'; c <= 'z'; ++c) of[c] = START;
        of[static_cast<unsigned char>('_')] = START;
        of[static_cast<unsigned char>(':')] = START;
        for (int c = '0'; c <= '9'; ++c) of[c] = PART;
        of[static_cast<unsigned char>('-')] = PART;
        of[static_cast<unsigned char>('.')] = PART;
        for (int c = 0x80; c < 0x100; ++c) of[c] = BEYOND;
        for (char c : {' ', '\t', '\n', '\r'}) of[static_cast<unsigned char>(c)] = SPACE;
    }
};
inline constexpr Classes CLASSES;

inline unsigned char ClassOf(char c) { return CLASSES.of[static_cast<unsigned char>(c)]; }

// 1 for the bytes that may continue a name (START and PART), one look-up each.
struct NameBytes {
    unsigned char of[256] = {};
    constexpr NameBytes() {
        for (int c = 0; c < 256; ++c) of[c] = CLASSES.of[c] == START || CLASSES.of[c] == PART;
    }
};
inline constexpr NameBytes NAMES;
inline bool IsNamePart(char c) { return ClassOf(c) - 1u < 2u; }
inline bool IsSpace(char c) { return ClassOf(c) == SPACE; }

// The first byte c at or after p, or end. The texts between a track's tags are a few bytes
// long, too short for memchr's call to pay: sixteen bytes are looked at in one compare while
// sixteen are left, then eight in one word.
inline const char* FindByte(const char* p, const char* end, char c) {
    static_assert(std::endian::native == std::endian::little, "the first byte found is the lowest");
#ifdef __SSE2__
    const __m128i sought = _mm_set1_epi8(c);
    for (; end - p >= 16; p += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const auto found = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, sought)));
        if (found) return p + std::countr_zero(found);
    }
#endif
    constexpr std::uint64_t ONES = 0x0101010101010101u, HIGHS = 0x8080808080808080u;
    const std::uint64_t pattern = ONES * static_cast<unsigned char>(c);
    for (; end - p >= 8; p += 8) {
        std::uint64_t word;
        std::memcpy(&word, p, 8);
        word ^= pattern;
        // A high bit for each byte that was c (and perhaps for bytes after one).
        const std::uint64_t found = (word - ONES) & ~word & HIGHS;
        if (found) return p + std::countr_zero(found) / 8;
    }
    while (p < end && *p != c) ++p;
    return p;
}

// Whether the bytes at p are those of text.
inline bool SameBytes(const char* p, std::string_view text) {
    for (char c : text)
        if (*p++ != c) return false;
    return true;
}

// Whether the n bytes at later are those at earlier (earlier < later): eight at a time when
// the document holds eight bytes from later on for each.
inline bool SameName(const char* earlier, const char* later, std::size_t n, const char* end) {
    if (static_cast<std::size_t>(end - later) < ((n + 7) & ~std::size_t{7}))
        return SameBytes(later, {earlier, n});
    for (;; earlier += 8, later += 8) {
        std::uint64_t a, b;
        std::memcpy(&a, earlier, 8);
        std::memcpy(&b, later, 8);
        if (n <= 8) {
            const std::uint64_t mask = n == 8 ? ~std::uint64_t{0} : (std::uint64_t{1} << (8 * n)) - 1;
            return ((a ^ b) & mask) == 0;
        }
        if (a != b) return false;
        n -= 8;
    }
}

// The first `mark` at or after p, or nullptr.
inline const char* Find(const char* p, const char* end, std::string_view mark) {
    const std::string_view rest(p, static_cast<std::size_t>(end - p));
    const std::size_t at = rest.find(mark);
    return at == std::string_view::npos ? nullptr : p + at;
}

inline bool StartsWith(const char* p, const char* end, std::string_view mark) {
    return static_cast<std::size_t>(end - p) >= mark.size() && SameBytes(p, mark);
}

// Past a name's characters from p; nullptr when a byte that is not ASCII continues it. A
// name is a few characters long, fewer than a vector compare pays for: each is looked up in
// NAMES, eight to a round while eight are left.
[[gnu::always_inline]] inline const char* PastName(const char* p, const char* end) {
    const auto named = [](char c) { return NAMES.of[static_cast<unsigned char>(c)] != 0; };
    // The byte that ends the name, at p + n.
    const auto ended = [&](std::size_t n) { return ClassOf(p[n]) == BEYOND ? nullptr : p + n; };
    for (; end - p >= 8; p += 8) {
        if (!named(p[0])) break;
        if (!named(p[1])) return ended(1);
        if (!named(p[2])) return ended(2);
        if (!named(p[3])) return ended(3);
        if (!named(p[4])) return ended(4);
        if (!named(p[5])) return ended(5);
        if (!named(p[6])) return ended(6);
        if (!named(p[7])) return ended(7);
    }
    while (p < end && named(*p)) ++p;
    return p < end && ClassOf(*p) == BEYOND ? nullptr : p;
}

inline const char* PastSpace(const char* p, const char* end) {
    while (p < end && IsSpace(*p)) ++p;
    return p;
}

// Whether a declaration ("<?xml ... ?>") names an encoding other than UTF-8, which pugixml
// would convert from.
inline bool OtherEncoding(std::string_view declaration) {
    const std::size_t at = declaration.find("encoding");
    if (at == std::string_view::npos) return false;
    std::string_view value = declaration.substr(at + 8);
    while (!value.empty() &&
           (IsSpace(value.front()) || value.front() == '=' || value.front() == '"' || value.front() == '\''))
        value.remove_prefix(1);
    auto is = [&](std::string_view name) {
        if (value.size() < name.size()) return false;
        for (std::size_t i = 0; i < name.size(); ++i)
            if ((value[i] | 0x20) != name[i]) return false;
        return true;
    };
    return !(is("utf-8") || is("utf8"));
}

}  // namespace detail

// Text that is only blanks is no text: pugixml keeps none of it.
inline std::string_view TextOrNothing(std::string_view text) {
    for (char c : text)
        if (!detail::IsSpace(c)) return text;
    return {};
}

// Whether a value holds an escape, which pugixml would have read as what it stands for.
inline bool HasEscape(std::string_view value) { return value.find('&') != std::string_view::npos; }

// Whether a name is this one, compared inline: a track's points ask it of every element.
template <std::size_t N>
inline bool Named(std::string_view name, const char (&literal)[N]) {
    return name.size() == N - 1 && std::memcmp(name.data(), literal, N - 1) == 0;
}

inline bool HasPrefix(std::string_view name) {
    for (char c : name)
        if (c == ':') return true;
    return false;
}

// Whether an element's name is `local` with a namespace prefix ("gpx:trk" for "trk").
inline bool PrefixedName(std::string_view name, std::string_view local) {
    if (!HasPrefix(name)) return false;
    const std::size_t colon = name.rfind(':');
    return name.substr(colon + 1) == local;
}

// A handler's stack of the elements it follows, which is as deep as the few levels of its
// format at most (an element it skips takes no place): a fixed array.
template <class Level, std::size_t N>
class Levels {
public:
    bool empty() const { return size_ == 0; }
    bool full() const { return size_ == N; }
    Level back() const { return items_[size_ - 1]; }
    void push_back(Level level) { items_[size_++] = level; }
    void pop_back() { --size_; }

private:
    Level items_[N] = {};
    std::size_t size_ = 0;
};

// Walks the document, telling the handler of each element not inside a skipped one:
//   Want Open(std::string_view name)         at its start tag (the root's first);
//   bool Attribute(std::string_view name, std::string_view value)
//                                            of each of its attributes, unless skipped;
//   void Text(std::string_view text)         before Close, for an element whose text it wants;
//   bool Close()                             at its end, unless skipped.
// A false or GiveUp from the handler gives up the pass. True when the whole document was
// walked and is of the shape above.
template <class Handler>
bool Scan(std::string_view document, Handler& handler) {
    using namespace detail;
    const char* p = document.data();
    const char* const end = p + document.size();
    if (StartsWith(p, end, "\xEF\xBB\xBF")) p += 3;
    // Before the root: blanks, the declaration (or another processing instruction) and
    // comments.
    for (;;) {
        p = PastSpace(p, end);
        if (end - p < 3 || *p != '<') return false;
        if (p[1] == '?') {
            const char* pi = p;
            if (ClassOf(p[2]) != START || !(p = Find(p + 2, end, "?>"))) return false;
            if (OtherEncoding({pi, static_cast<std::size_t>(p - pi)})) return false;
            p += 2;
        } else if (p[1] == '!') {
            if (!StartsWith(p, end, "<!--") || !(p = Find(p + 4, end, "-->"))) return false;
            p += 3;
        } else {
            break;
        }
    }
    // The elements open, innermost last: where each one's name lies, and what the handler
    // wants of it. Left unset until used: a frame of the stack, not a block per document.
    struct Open {
        const char* name;
        std::uint32_t size;
        Want want;
    };
    Open open[MAX_DEPTH];
    std::size_t depth = 0;
    // How many of the open elements are a skipped one or inside one.
    std::size_t skipped = 0;
    // The text of the innermost open element, when its text is read.
    std::string_view text;
    bool wantsText = false;
    // p is at a '<' each time round.
    for (;;) {
        ++p;
        if (p == end) return false;
        if (*p == '/') {
            if (depth == 0) return false;
            const std::string_view name(open[depth - 1].name, open[depth - 1].size);
            ++p;
            if (static_cast<std::size_t>(end - p) < name.size() ||
                !SameName(name.data(), p, name.size(), end))
                return false;
            p += name.size();
            if (p == end) return false;
            if (*p != '>') {
                if (!IsSpace(*p) || (p = PastSpace(p, end)) == end || *p != '>') return false;
            }
            ++p;
            const Want want = open[--depth].want;
            if (skipped > 0) {
                --skipped;
            } else {
                if (want == Want::Text) {
                    handler.Text(TextOrNothing(text));
                    text = {};
                    wantsText = false;
                }
                if (!handler.Close()) return false;
            }
        } else if (*p == '!') {
            if (StartsWith(p, end, "!--")) {
                if (!(p = Find(p + 3, end, "-->"))) return false;
                p += 3;
            } else if (StartsWith(p, end, "![CDATA[")) {
                if (!(p = Find(p + 8, end, "]]>"))) return false;
                p += 3;
            } else {
                return false;
            }
        } else if (ClassOf(*p) == START) {
            if (depth == MAX_DEPTH) return false;
            const char* start = p;
            if (!(p = PastName(p, end))) return false;
            const std::string_view name(start, static_cast<std::size_t>(p - start));
            if (name.size() > UINT32_MAX) return false;
            Want want = Want::Skip;
            if (skipped == 0) {
                want = handler.Open(name);
                if (want == Want::GiveUp) return false;
            }
            bool empty = false;
            // The attributes: each after blanks, until '>' or "/>".
            for (;;) {
                if (p == end) return false;
                if (*p == '>') {
                    ++p;
                    break;
                }
                if (*p == '/') {
                    if (end - p < 2 || p[1] != '>') return false;
                    p += 2;
                    empty = true;
                    break;
                }
                if (!IsSpace(*p)) return false;
                p = PastSpace(p, end);
                if (p == end) return false;
                if (*p == '>' || *p == '/') continue;
                if (ClassOf(*p) != START) return false;
                const char* attribute = p;
                if (!(p = PastName(p, end))) return false;
                const std::string_view attributeName(attribute, static_cast<std::size_t>(p - attribute));
                if (p < end && *p != '=') p = PastSpace(p, end);
                if (p == end || *p != '=') return false;
                ++p;
                if (p < end && *p != '"') p = PastSpace(p, end);
                if (p == end || (*p != '"' && *p != '\'')) return false;
                const char* value = p + 1;
                if ((p = FindByte(value, end, *p)) == end) return false;
                if (want != Want::Skip &&
                    !handler.Attribute(attributeName, {value, static_cast<std::size_t>(p - value)}))
                    return false;
                ++p;
            }
            if (empty) {
                if (want != Want::Skip) {
                    if (want == Want::Text) handler.Text({});
                    if (!handler.Close()) return false;
                }
            } else {
                open[depth++] = {name.data(), static_cast<std::uint32_t>(name.size()), want};
                if (skipped > 0 || want == Want::Skip) ++skipped;
                wantsText = want == Want::Text;
            }
        } else {
            return false;
        }
        if (depth == 0) break;
        // The text up to the next tag: the value of an element whose text is read, which
        // must end at its end tag (so nothing else lies inside that element); any other
        // is passed over.
        const char* next = p < end && *p == '<' ? p : FindByte(p, end, '<');
        if (next == end) return false;
        if (wantsText) {
            text = std::string_view(p, static_cast<std::size_t>(next - p));
            if (end - next < 2 || next[1] != '/') return false;
        }
        p = next;
    }
    // After the root: only blanks. pugixml ends the document at a NUL, which no step
    // above looks for in the texts it passes over.
    return PastSpace(p, end) == end && std::memchr(document.data(), 0, document.size()) == nullptr;
}

namespace detail {

// The tags of the last element a handler skipped, from the first '<' to the last '>' (the
// end tag last), for the next element of the same name to be checked against: the points of
// a track are written alike, tag for tag, and bytes that are the same as tags already found
// of good form, in the same order, are of good form again. Tags that follow one another with
// no text between are held as one run of bytes, to be compared at once.
struct SkippedTags {
    static constexpr std::size_t MOST = 64;
    std::string_view element;
    std::string_view runs[MOST];
    std::size_t count = 0;  // none to check against
};

// Whether the n bytes (n > 0) at a and at b are the same, read eight at a time, the last
// eight overlapping those before them; never a byte outside either.
inline bool SameRun(const char* a, const char* b, std::size_t n) {
    if (n < 8) return SameBytes(b, {a, n});
    std::uint64_t x, y;
    for (std::size_t i = 0; i + 8 < n; i += 8) {
        std::memcpy(&x, a + i, 8);
        std::memcpy(&y, b + i, 8);
        if (x != y) return false;
    }
    std::memcpy(&x, a + n - 8, 8);
    std::memcpy(&y, b + n - 8, 8);
    return x == y;
}

// How deep elements may lie inside one skipped: deeper ones give the pass up.
constexpr std::size_t SKIP_DEPTH = 64;

// Past the end tag of the element named name whose start tag ends just before p, walked as
// Scan walks an element it skips: each tag, comment and CDATA checked for form, nothing
// told. nullptr where Scan would give up, and where elements nest deeper than SKIP_DEPTH
// inside it or than MAX_DEPTH in all (outer: how many are open around it). When its tags
// are those of the last element of its name, byte for byte, they are only compared.
inline const char* SkipElement(const char* p, const char* end, std::string_view name, std::size_t outer,
                               SkippedTags& last) {
    if (last.count > 0 && last.element == name && outer + SKIP_DEPTH < MAX_DEPTH) {
        const char* q = p;
        std::size_t i = 0;
        for (; i < last.count; ++i) {
            const std::string_view run = last.runs[i];
            if (q == end) break;
            if (*q != '<') q = FindByte(q, end, '<');
            if (static_cast<std::size_t>(end - q) < run.size() || !SameRun(run.data(), q, run.size())) break;
            q += run.size();
        }
        if (i == last.count) return q;
    }
    struct Open {
        const char* name;
        std::size_t size;
    };
    Open open[SKIP_DEPTH];
    open[0] = {name.data(), name.size()};
    std::size_t depth = 1;
    // The runs of tags seen, while they may serve the next element: none once a comment or
    // CDATA comes, or more runs than SkippedTags holds.
    std::size_t count = 0;
    bool kept = true;
    for (;;) {
        p = FindByte(p, end, '<');
        if (end - p < 2) return nullptr;
        const char* const tag = p;
        ++p;
        if (*p == '/') {
            const Open& inner = open[depth - 1];
            ++p;
            if (static_cast<std::size_t>(end - p) < inner.size || !SameName(inner.name, p, inner.size, end))
                return nullptr;
            p += inner.size;
            if (p == end) return nullptr;
            if (*p != '>') {
                if (!IsSpace(*p) || (p = PastSpace(p, end)) == end || *p != '>') return nullptr;
            }
            ++p;
            --depth;
        } else if (*p == '!') {
            kept = false;
            if (StartsWith(p, end, "!--")) {
                if (!(p = Find(p + 3, end, "-->"))) return nullptr;
                p += 3;
            } else if (StartsWith(p, end, "![CDATA[")) {
                if (!(p = Find(p + 8, end, "]]>"))) return nullptr;
                p += 3;
            } else {
                return nullptr;
            }
        } else if (ClassOf(*p) == START) {
            if (depth == SKIP_DEPTH || outer + depth == MAX_DEPTH) return nullptr;
            const char* start = p;
            if (!(p = PastName(p, end))) return nullptr;
            const std::size_t size = static_cast<std::size_t>(p - start);
            bool empty = false;
            // The attributes, as Scan reads them.
            for (;;) {
                if (p == end) return nullptr;
                if (*p == '>') {
                    ++p;
                    break;
                }
                if (*p == '/') {
                    if (end - p < 2 || p[1] != '>') return nullptr;
                    p += 2;
                    empty = true;
                    break;
                }
                if (!IsSpace(*p)) return nullptr;
                p = PastSpace(p, end);
                if (p == end) return nullptr;
                if (*p == '>' || *p == '/') continue;
                if (ClassOf(*p) != START) return nullptr;
                if (!(p = PastName(p, end))) return nullptr;
                if (p < end && *p != '=') p = PastSpace(p, end);
                if (p == end || *p != '=') return nullptr;
                ++p;
                if (p < end && *p != '"') p = PastSpace(p, end);
                if (p == end || (*p != '"' && *p != '\'')) return nullptr;
                if ((p = FindByte(p + 1, end, *p)) == end) return nullptr;
                ++p;
            }
            if (!empty) open[depth++] = {start, size};
        } else {
            return nullptr;
        }
        if (kept && count > 0 && last.runs[count - 1].data() + last.runs[count - 1].size() == tag)
            last.runs[count - 1] = {last.runs[count - 1].data(),
                                    static_cast<std::size_t>(p - last.runs[count - 1].data())};
        else if (kept && count < SkippedTags::MOST)
            last.runs[count++] = {tag, static_cast<std::size_t>(p - tag)};
        else
            kept = false;
        if (depth == 0) {
            last.element = name;
            last.count = kept ? count : 0;
            return p;
        }
    }
}

}  // namespace detail

// Scan (above) for a handler that skips most of a large document, the points of a track
// whose figures it takes from elsewhere: the same walk, the same handler calls, the same
// documents taken, with each element skipped walked by SkipElement, which mostly only
// compares its tags with those of the last one skipped.
template <class Handler>
bool ScanSkippingAlike(std::string_view document, Handler& handler) {
    using namespace detail;
    const char* p = document.data();
    const char* const end = p + document.size();
    if (StartsWith(p, end, "\xEF\xBB\xBF")) p += 3;
    for (;;) {
        p = PastSpace(p, end);
        if (end - p < 3 || *p != '<') return false;
        if (p[1] == '?') {
            const char* pi = p;
            if (ClassOf(p[2]) != START || !(p = Find(p + 2, end, "?>"))) return false;
            if (OtherEncoding({pi, static_cast<std::size_t>(p - pi)})) return false;
            p += 2;
        } else if (p[1] == '!') {
            if (!StartsWith(p, end, "<!--") || !(p = Find(p + 4, end, "-->"))) return false;
            p += 3;
        } else {
            break;
        }
    }
    // The elements open and followed, innermost last: no skipped element is among them.
    struct Open {
        const char* name;
        std::uint32_t size;
        Want want;
    };
    Open open[MAX_DEPTH];
    std::size_t depth = 0;
    SkippedTags last;
    std::string_view text;
    bool wantsText = false;
    for (;;) {
        ++p;
        if (p == end) return false;
        if (*p == '/') {
            if (depth == 0) return false;
            const std::string_view name(open[depth - 1].name, open[depth - 1].size);
            ++p;
            if (static_cast<std::size_t>(end - p) < name.size() ||
                !SameName(name.data(), p, name.size(), end))
                return false;
            p += name.size();
            if (p == end) return false;
            if (*p != '>') {
                if (!IsSpace(*p) || (p = PastSpace(p, end)) == end || *p != '>') return false;
            }
            ++p;
            if (open[--depth].want == Want::Text) {
                handler.Text(TextOrNothing(text));
                text = {};
                wantsText = false;
            }
            if (!handler.Close()) return false;
        } else if (*p == '!') {
            if (StartsWith(p, end, "!--")) {
                if (!(p = Find(p + 3, end, "-->"))) return false;
                p += 3;
            } else if (StartsWith(p, end, "![CDATA[")) {
                if (!(p = Find(p + 8, end, "]]>"))) return false;
                p += 3;
            } else {
                return false;
            }
        } else if (ClassOf(*p) == START) {
            if (depth == MAX_DEPTH) return false;
            const char* start = p;
            if (!(p = PastName(p, end))) return false;
            const std::string_view name(start, static_cast<std::size_t>(p - start));
            if (name.size() > UINT32_MAX) return false;
            const Want want = handler.Open(name);
            if (want == Want::GiveUp) return false;
            bool empty = false;
            for (;;) {
                if (p == end) return false;
                if (*p == '>') {
                    ++p;
                    break;
                }
                if (*p == '/') {
                    if (end - p < 2 || p[1] != '>') return false;
                    p += 2;
                    empty = true;
                    break;
                }
                if (!IsSpace(*p)) return false;
                p = PastSpace(p, end);
                if (p == end) return false;
                if (*p == '>' || *p == '/') continue;
                if (ClassOf(*p) != START) return false;
                const char* attribute = p;
                if (!(p = PastName(p, end))) return false;
                const std::string_view attributeName(attribute, static_cast<std::size_t>(p - attribute));
                if (p < end && *p != '=') p = PastSpace(p, end);
                if (p == end || *p != '=') return false;
                ++p;
                if (p < end && *p != '"') p = PastSpace(p, end);
                if (p == end || (*p != '"' && *p != '\'')) return false;
                const char* value = p + 1;
                if ((p = FindByte(value, end, *p)) == end) return false;
                if (want != Want::Skip &&
                    !handler.Attribute(attributeName, {value, static_cast<std::size_t>(p - value)}))
                    return false;
                ++p;
            }
            if (want == Want::Skip) {
                if (!empty && !(p = SkipElement(p, end, name, depth, last))) return false;
            } else if (empty) {
                if (want == Want::Text) handler.Text({});
                if (!handler.Close()) return false;
            } else {
                open[depth++] = {name.data(), static_cast<std::uint32_t>(name.size()), want};
                wantsText = want == Want::Text;
            }
        } else {
            return false;
        }
        if (depth == 0) break;
        const char* next = p < end && *p == '<' ? p : FindByte(p, end, '<');
        if (next == end) return false;
        if (wantsText) {
            text = std::string_view(p, static_cast<std::size_t>(next - p));
            if (end - next < 2 || next[1] != '/') return false;
        }
        p = next;
    }
    return PastSpace(p, end) == end && std::memchr(document.data(), 0, document.size()) == nullptr;
}

}  // namespace xml_scan
