#include "xml_well_formedness.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <tuple>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

constexpr std::string_view xmlNamespace = "http://www.w3.org/XML/1998/namespace";
constexpr std::string_view xmlnsNamespace = "http://www.w3.org/2000/xmlns/";

constexpr std::uint8_t nameStart = 1;
constexpr std::uint8_t nameChar = 2;
constexpr std::uint8_t colon = 4;
constexpr std::uint8_t nonAscii = 8;

// What each byte may be in a name: ASCII name characters by this table, bytes
// from 0x80 up read as whole characters.
constexpr std::array<std::uint8_t, 256> nameBytes = [] {
    std::array<std::uint8_t, 256> table{};
    for (int c = 0x80; c <= 0xFF; ++c)
        table[c] = nonAscii;
    for (int c = 'a'; c <= 'z'; ++c)
        table[c] = nameStart | nameChar;
    for (int c = 'A'; c <= 'Z'; ++c)
        table[c] = nameStart | nameChar;
    table['_'] = nameStart | nameChar;
    table[':'] = nameStart | nameChar | colon;
    for (int c = '0'; c <= '9'; ++c)
        table[c] = nameChar;
    table['-'] = table['.'] = nameChar;
    return table;
}();

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

template <std::size_t size>
bool startsWith(const char* at, const char* end, const char (&text)[size])
{
    return std::size_t(end - at) >= size - 1 && std::memcmp(at, text, size - 1) == 0;
}

// Whether the bytes at p are name, a short run as element names are.
bool sameBytes(const char* p, std::string_view name)
{
    std::size_t i = 0;
    for (; i + 8 <= name.size(); i += 8) {
        std::uint64_t a = 0;
        std::uint64_t b = 0;
        std::memcpy(&a, p + i, 8);
        std::memcpy(&b, name.data() + i, 8);
        if (a != b)
            return false;
    }
    for (; i < name.size(); ++i) {
        if (p[i] != name[i])
            return false;
    }
    return true;
}

// Code points XML 1.0 allows in a document, raw or by reference.
bool isXmlChar(char32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD)
        || (c >= 0x10000 && c <= 0x10FFFF);
}

// The first byte from p that is a, b or c, or that may start a character XML
// forbids: a C0 control other than tab, LF and CR, or 0xEF, the lead byte of
// U+FFFE and U+FFFF. Sixteen bytes at a time where SSE2 is there.
const char* nextMarked(const char* p, const char* end, char a, char b, char c)
{
#if defined(__SSE2__)
    const __m128i wantA = _mm_set1_epi8(a);
    const __m128i wantB = _mm_set1_epi8(b);
    const __m128i wantC = _mm_set1_epi8(c);
    const __m128i lead = _mm_set1_epi8(char(0xEF));
    const __m128i lastControl = _mm_set1_epi8(0x1F);
    const __m128i tab = _mm_set1_epi8('\t');
    const __m128i lineFeed = _mm_set1_epi8('\n');
    const __m128i carriageReturn = _mm_set1_epi8('\r');
    while (end - p >= 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i control = _mm_cmpeq_epi8(_mm_min_epu8(bytes, lastControl), bytes);
        const __m128i allowed = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, tab), _mm_cmpeq_epi8(bytes, lineFeed)),
                                             _mm_cmpeq_epi8(bytes, carriageReturn));
        const __m128i wanted = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, wantA), _mm_cmpeq_epi8(bytes, wantB)),
                                            _mm_or_si128(_mm_cmpeq_epi8(bytes, wantC), _mm_cmpeq_epi8(bytes, lead)));
        const auto mask = unsigned(_mm_movemask_epi8(_mm_or_si128(_mm_andnot_si128(allowed, control), wanted)));
        if (mask != 0)
            return p + std::countr_zero(mask);
        p += 16;
    }
#endif
    for (; p < end; ++p) {
        const auto u = static_cast<unsigned char>(*p);
        if (*p == a || *p == b || *p == c || u == 0xEF || (u < 0x20 && !isSpace(*p)))
            return p;
    }
    return end;
}

#if defined(__SSE2__)
// Which of sixteen bytes are ASCII name characters, a bit each.
unsigned asciiNameBits(__m128i bytes)
{
    const auto inRange = [](__m128i x, char low, char high) {
        const __m128i offset = _mm_sub_epi8(x, _mm_set1_epi8(low));
        return _mm_cmpeq_epi8(_mm_min_epu8(offset, _mm_set1_epi8(char(high - low))), offset);
    };
    const __m128i letters = inRange(_mm_or_si128(bytes, _mm_set1_epi8(0x20)), 'a', 'z');
    const __m128i digits = inRange(bytes, '0', '9');
    const __m128i dashOrDot = inRange(bytes, '-', '.');
    const __m128i underscoreOrColon = _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('_')),
                                                   _mm_cmpeq_epi8(bytes, _mm_set1_epi8(':')));
    return unsigned(_mm_movemask_epi8(
        _mm_or_si128(_mm_or_si128(letters, digits), _mm_or_si128(dashOrDot, underscoreOrColon))));
}
#endif

// A name of ASCII name characters without a prefix, as most elements have.
bool isPlainName(std::string_view name, const char* end)
{
    if (name.empty() || (nameBytes[static_cast<unsigned char>(name.front())] & nameStart) == 0)
        return false;
#if defined(__SSE2__)
    if (end - name.data() >= std::ptrdiff_t((name.size() + 15) / 16 * 16)) {
        for (std::size_t offset = 0; offset < name.size(); offset += 16) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(name.data() + offset));
            const auto colons = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(':'))));
            const std::size_t length = std::min<std::size_t>(name.size() - offset, 16);
            const unsigned wanted = (1u << length) - 1;
            if ((asciiNameBits(bytes) & ~colons & wanted) != wanted)
                return false;
        }
        return true;
    }
#endif
    for (const char c : name) {
        if ((nameBytes[static_cast<unsigned char>(c)] & (nameChar | colon)) != nameChar)
            return false;
    }
    return true;
}

// Content is read by marks: in the 64 bytes from p, a bit for each '<', '>',
// '&', C0 control and 0xEF (which may start U+FFFE or U+FFFF). Finding the
// next is then a bit scan, not a walk over the bytes.
std::uint64_t marksAt(const char* p, const char* end)
{
    std::uint64_t marks = 0;
    std::size_t i = 0;
#if defined(__SSE2__)
    if (end - p >= 64) {
        for (; i < 64; i += 16) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
            // '<' and '>' differ in one bit only.
            const __m128i angle = _mm_cmpeq_epi8(_mm_or_si128(bytes, _mm_set1_epi8(2)), _mm_set1_epi8('>'));
            const __m128i control = _mm_cmpeq_epi8(_mm_min_epu8(bytes, _mm_set1_epi8(0x1F)), bytes);
            const __m128i other = _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('&')),
                                               _mm_cmpeq_epi8(bytes, _mm_set1_epi8(char(0xEF))));
            const __m128i all = _mm_or_si128(_mm_or_si128(angle, control), other);
            marks |= std::uint64_t(unsigned(_mm_movemask_epi8(all))) << i;
        }
        return marks;
    }
#endif
    for (; i < 64 && p + i < end; ++i) {
        const char c = p[i];
        const auto u = static_cast<unsigned char>(c);
        if (c == '<' || c == '>' || c == '&' || u == 0xEF || u < 0x20)
            marks |= std::uint64_t(1) << i;
    }
    return marks;
}

// Whether the character at p is one XML forbids raw.
bool forbiddenAt(const char* p, const char* end)
{
    const auto u = static_cast<unsigned char>(*p);
    if (u < 0x20)
        return !isSpace(*p);
    return u == 0xEF && end - p >= 3 && static_cast<unsigned char>(p[1]) == 0xBF
        && (static_cast<unsigned char>(p[2]) == 0xBE || static_cast<unsigned char>(p[2]) == 0xBF);
}

// The length of the UTF-8 character at p, a lead byte of 0xC0 or more; 0 when
// it is cut off.
std::size_t decodeUtf8(const char* p, const char* end, char32_t& c)
{
    const auto lead = static_cast<unsigned char>(p[0]);
    const std::size_t length = lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    if (std::size_t(end - p) < length)
        return 0;
    c = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(p[i]);
        if ((next & 0xC0) != 0x80)
            return 0;
        c = (c << 6) | (next & 0x3F);
    }
    return length;
}

// A qualified name: at most one colon, with a name on each side.
bool splitQName(std::string_view qname, std::string_view& prefix, std::string_view& local)
{
    const auto split = qname.find(':');
    if (split == std::string_view::npos) {
        prefix = {};
        local = qname;
        return true;
    }
    prefix = qname.substr(0, split);
    local = qname.substr(split + 1);
    return !prefix.empty() && !local.empty() && local.find(':') == std::string_view::npos;
}

} // namespace

bool XmlWellFormedness::isWellFormed(std::string_view utf8)
{
    XmlWellFormedness scan(utf8);
    return scan.document();
}

XmlWellFormedness::XmlWellFormedness(std::string_view utf8)
    : at(utf8.data())
    , end(utf8.data() + utf8.size())
{
}

bool XmlWellFormedness::document()
{
    // A byte order mark may open UTF-8 text (pugixml skips it as well). The
    // same bytes decoded as Latin-1 are three letters, refused as text below.
    if (startsWith(at, end, "\xEF\xBB\xBF"))
        at += 3;
    if (startsWith(at, end, "<?") && !processingInstruction(true))
        return false;
    bool doctypeSeen = false;
    bool rootSeen = false;
    for (;;) {
        skipSpace();
        if (at == end)
            return rootSeen;
        // Only the root element may hold text: anything else here is refused.
        if (*at != '<')
            return false;
        if (startsWith(at, end, "<!--")) {
            if (!comment())
                return false;
        } else if (startsWith(at, end, "<?")) {
            if (!processingInstruction(false))
                return false;
        } else if (startsWith(at, end, "<!DOCTYPE")) {
            if (doctypeSeen || rootSeen || !doctype())
                return false;
            doctypeSeen = true;
        } else {
            if (rootSeen || !element())
                return false;
            rootSeen = true;
        }
    }
}

bool XmlWellFormedness::element()
{
    bool empty = false;
    if (!startTag(empty))
        return false;
    // Content is read mark to mark (see marksAt). Tags without attributes or
    // prefixes, the most of a reply, are checked here; anything else goes
    // through the full readers below, and marking starts again after it.
    const char* blockStart = at;
    std::uint64_t marks = marksAt(at, end);
    const auto markFrom = [&](const char* p) {
        blockStart = p;
        marks = marksAt(p, end);
    };
    const auto nextMark = [&]() -> const char* {
        while (marks == 0) {
            if (end - blockStart <= 64)
                return end;
            markFrom(blockStart + 64);
        }
        const char* mark = blockStart + std::countr_zero(marks);
        marks &= marks - 1;
        return mark;
    };
    while (!open.empty()) {
        const char* mark = nextMark();
        if (mark == end)
            return false;
        switch (*mark) {
        case '<': {
            const char next = end - mark >= 2 ? mark[1] : '\0';
            if (next == '/') {
                // The end tag is the name of the open element, then '>' as the
                // next mark; white space or anything else before the '>' is
                // for endTag.
                const char* close = nextMark();
                const std::string_view name = open.back().name;
                if (close != end && *close == '>' && close == mark + 2 + name.size() && sameBytes(mark + 2, name)) {
                    if (declared.size() > open.back().declaredBefore)
                        closeScope(open.back().declaredBefore);
                    open.pop_back();
                    at = close + 1;
                    continue;
                }
                at = mark;
                if (!endTag())
                    return false;
                markFrom(at);
                continue;
            }
            if (next != '!' && next != '?') {
                const char* close = nextMark();
                if (close != end && *close == '>') {
                    const bool emptyTag = close[-1] == '/';
                    const std::string_view name(mark + 1, std::size_t(close - mark - 1 - (emptyTag ? 1 : 0)));
                    if (isPlainName(name, end)) {
                        if (!emptyTag)
                            open.push_back({name, declared.size()});
                        at = close + 1;
                        continue;
                    }
                }
            }
            at = mark;
            if (next == '!') {
                if (startsWith(at, end, "<!--")) {
                    if (!comment())
                        return false;
                } else if (!startsWith(at, end, "<![CDATA[") || !cdata()) {
                    return false;
                }
            } else if (next == '?') {
                if (!processingInstruction(false))
                    return false;
            } else if (!startTag(empty)) {
                return false;
            }
            markFrom(at);
            break;
        }
        case '&':
            // A reference holds no marks: the next one is after it.
            at = mark;
            if (!reference())
                return false;
            break;
        case '>':
            // Text may not hold "]]>". A start tag stands before any text, so
            // the two bytes before are in the buffer.
            if (mark[-1] == ']' && mark[-2] == ']')
                return false;
            break;
        default:
            if (forbiddenAt(mark, end))
                return false;
        }
    }
    return true;
}

bool XmlWellFormedness::startTag(bool& empty)
{
    ++at;
    bool qualified = false;
    const std::string_view elementName = name(qualified);
    if (elementName.empty())
        return false;
    // Most elements have no prefix and no attributes: nothing to declare or check.
    if (!qualified && at < end && *at == '>') {
        ++at;
        empty = false;
        open.push_back({elementName, declared.size()});
        return true;
    }
    attributes.clear();
    for (;;) {
        const bool spaced = skipSpace();
        if (at == end)
            return false;
        if (*at == '>') {
            ++at;
            empty = false;
            break;
        }
        if (*at == '/') {
            if (end - at < 2 || at[1] != '>')
                return false;
            at += 2;
            empty = true;
            break;
        }
        if (!spaced)
            return false;
        bool attributeQualified = false;
        const std::string_view attributeName = name(attributeQualified);
        if (attributeName.empty())
            return false;
        skipSpace();
        if (at == end || *at != '=')
            return false;
        ++at;
        skipSpace();
        std::string_view value;
        if (!attributeValue(value))
            return false;
        attributes.push_back({attributeName, value, {}, {}});
    }

    const std::size_t declaredBefore = declared.size();
    if (!declareAndCheckNames(elementName, qualified))
        return false;
    if (!empty)
        open.push_back({elementName, declaredBefore});
    else if (declared.size() > declaredBefore)
        closeScope(declaredBefore);
    return true;
}

bool XmlWellFormedness::endTag()
{
    at += 2;
    const OpenElement current = open.back();
    const std::size_t length = current.name.size();
    if (std::size_t(end - at) < length || !sameBytes(at, current.name))
        return false;
    at += length;
    skipSpace();
    if (at == end || *at != '>')
        return false;
    ++at;
    if (declared.size() > current.declaredBefore)
        closeScope(current.declaredBefore);
    open.pop_back();
    return true;
}

bool XmlWellFormedness::declareAndCheckNames(std::string_view elementName, bool qualified)
{
    // Declarations first: they hold for the element's own name and attributes.
    for (const Attribute& attribute : attributes) {
        if (attribute.name == "xmlns") {
            if (attribute.value == xmlNamespace || attribute.value == xmlnsNamespace)
                return false;
        } else if (attribute.name.starts_with("xmlns:")) {
            // A prefix cannot be undeclared, and xml and xmlns keep their own
            // namespaces.
            const std::string_view prefix = attribute.name.substr(6);
            if (prefix == "xmlns" || attribute.value.empty() || attribute.value == xmlnsNamespace
                || (prefix == "xml") != (attribute.value == xmlNamespace))
                return false;
            prefixes[prefix].push_back(attribute.value);
            declared.push_back(prefix);
        }
    }

    std::string_view prefix;
    std::string_view local;
    std::string_view uri;
    if (qualified && (!splitQName(elementName, prefix, local) || prefix == "xmlns" || !namespaceOf(prefix, uri)))
        return false;

    for (Attribute& attribute : attributes) {
        if (!splitQName(attribute.name, prefix, attribute.local))
            return false;
        if (prefix == "xmlns")
            attribute.uri = xmlnsNamespace;
        else if (!prefix.empty() && !namespaceOf(prefix, attribute.uri))
            return false;
    }

    // No two attributes may share a namespace and local name, whatever their
    // prefixes. Few attributes are compared pairwise; many are sorted first.
    const auto same = [](const Attribute& a, const Attribute& b) { return a.local == b.local && a.uri == b.uri; };
    if (attributes.size() <= 8) {
        for (std::size_t i = 0; i < attributes.size(); ++i) {
            for (std::size_t j = i + 1; j < attributes.size(); ++j) {
                if (same(attributes[i], attributes[j]))
                    return false;
            }
        }
        return true;
    }
    std::sort(attributes.begin(), attributes.end(), [](const Attribute& a, const Attribute& b) {
        return std::tie(a.local, a.uri) < std::tie(b.local, b.uri);
    });
    return std::adjacent_find(attributes.begin(), attributes.end(), same) == attributes.end();
}

bool XmlWellFormedness::attributeValue(std::string_view& value)
{
    if (at == end || (*at != '"' && *at != '\''))
        return false;
    const char quote = *at++;
    const char* start = at;
    for (;;) {
        const char* mark = nextMarked(at, end, quote, '<', '&');
        if (mark == end || *mark == '<')
            return false;
        at = mark;
        if (*mark == quote) {
            value = std::string_view(start, std::size_t(mark - start));
            ++at;
            return true;
        }
        if (*mark == '&') {
            if (!reference())
                return false;
        } else if (forbiddenAt(mark, end)) {
            return false;
        } else {
            ++at;
        }
    }
}

bool XmlWellFormedness::reference()
{
    ++at;
    if (at < end && *at == '#') {
        ++at;
        const bool hex = at < end && *at == 'x';
        if (hex)
            ++at;
        const char* digits = at;
        // Capped just past the last code point, so long runs of digits cannot wrap.
        char32_t code = 0;
        for (; at < end && *at != ';'; ++at) {
            const char c = *at;
            char32_t digit = 0;
            if (c >= '0' && c <= '9')
                digit = char32_t(c - '0');
            else if (hex && c >= 'a' && c <= 'f')
                digit = char32_t(c - 'a' + 10);
            else if (hex && c >= 'A' && c <= 'F')
                digit = char32_t(c - 'A' + 10);
            else
                return false;
            code = std::min<char32_t>(code * (hex ? 16 : 10) + digit, 0x110000);
        }
        if (at == digits || at == end)
            return false;
        ++at;
        return isXmlChar(code);
    }
    // Only the five predefined entities: a DOCTYPE's own are never expanded.
    for (const std::string_view entity : {"amp;", "lt;", "gt;", "quot;", "apos;"}) {
        if (std::size_t(end - at) >= entity.size() && std::memcmp(at, entity.data(), entity.size()) == 0) {
            at += entity.size();
            return true;
        }
    }
    return false;
}

bool XmlWellFormedness::comment()
{
    at += 4;
    for (;;) {
        const char* mark = nextMarked(at, end, '-', '-', '-');
        if (mark == end)
            return false;
        at = mark;
        if (*mark != '-') {
            if (forbiddenAt(mark, end))
                return false;
            ++at;
        } else if (end - mark >= 2 && mark[1] == '-') {
            // "--" may only close the comment.
            if (end - mark < 3 || mark[2] != '>')
                return false;
            at = mark + 3;
            return true;
        } else {
            ++at;
        }
    }
}

bool XmlWellFormedness::processingInstruction(bool declarationAllowed)
{
    at += 2;
    bool qualified = false;
    const std::string_view target = name(qualified);
    if (target.empty() || qualified)
        return false;
    // Targets named xml in any case are reserved: only the declaration, first
    // in the document, is one.
    const bool reserved = target.size() == 3 && (target[0] | 0x20) == 'x' && (target[1] | 0x20) == 'm'
        && (target[2] | 0x20) == 'l';
    if (reserved && (!declarationAllowed || target != "xml"))
        return false;
    if (!reserved && startsWith(at, end, "?>")) {
        at += 2;
        return true;
    }
    if (!skipSpace() || (reserved && !startsWith(at, end, "version")))
        return false;
    for (;;) {
        const char* mark = nextMarked(at, end, '?', '?', '?');
        if (mark == end)
            return false;
        at = mark;
        if (*mark == '?' && end - mark >= 2 && mark[1] == '>') {
            at = mark + 2;
            return true;
        }
        if (*mark != '?' && forbiddenAt(mark, end))
            return false;
        ++at;
    }
}

bool XmlWellFormedness::cdata()
{
    at += 9;
    for (;;) {
        const char* mark = nextMarked(at, end, ']', ']', ']');
        if (mark == end)
            return false;
        at = mark;
        if (*mark == ']' && end - mark >= 3 && mark[1] == ']' && mark[2] == '>') {
            at = mark + 3;
            return true;
        }
        if (*mark != ']' && forbiddenAt(mark, end))
            return false;
        ++at;
    }
}

bool XmlWellFormedness::doctype()
{
    // Read loosely, only to find its end: the declarations it holds are not
    // used, and pugixml checks their shape.
    at += 9;
    bool qualified = false;
    if (!skipSpace() || name(qualified).empty())
        return false;
    bool inSubset = false;
    while (at < end) {
        const char c = *at;
        if (c == '"' || c == '\'') {
            if (!quoted())
                return false;
        } else if (inSubset && startsWith(at, end, "<!--")) {
            if (!comment())
                return false;
        } else if (inSubset && startsWith(at, end, "<?")) {
            if (!processingInstruction(false))
                return false;
        } else if (!inSubset && c == '>') {
            ++at;
            return true;
        } else {
            if (forbiddenAt(at, end))
                return false;
            if (c == '[' || c == ']')
                inSubset = c == '[';
            ++at;
        }
    }
    return false;
}

bool XmlWellFormedness::quoted()
{
    const char quote = *at++;
    for (;;) {
        const char* mark = nextMarked(at, end, quote, quote, quote);
        if (mark == end)
            return false;
        at = mark;
        if (*mark == quote) {
            ++at;
            return true;
        }
        if (forbiddenAt(mark, end))
            return false;
        ++at;
    }
}

std::string_view XmlWellFormedness::name(bool& hasColon)
{
    const char* start = at;
    std::uint8_t seen = 0;
    if (at < end) {
        const std::uint8_t kind = nameBytes[static_cast<unsigned char>(*at)];
        if ((kind & nameStart) != 0) {
            seen = kind;
            ++at;
        } else if ((kind & nonAscii) == 0 || !nonAsciiNameChar(true)) {
            return {};
        }
    }
    for (;;) {
        // ASCII names are the common case: a table look-up a byte.
        while (at < end && (nameBytes[static_cast<unsigned char>(*at)] & nameChar) != 0)
            seen |= nameBytes[static_cast<unsigned char>(*at++)];
        if (at == end || (nameBytes[static_cast<unsigned char>(*at)] & nonAscii) == 0)
            break;
        // No name goes on into a character that cannot be in one, and none of
        // the markup a name ends at starts with one.
        if (!nonAsciiNameChar(false))
            return {};
    }
    hasColon = (seen & colon) != 0;
    return std::string_view(start, std::size_t(at - start));
}

bool XmlWellFormedness::nonAsciiNameChar(bool first)
{
    char32_t c = 0;
    const std::size_t length = static_cast<unsigned char>(*at) >= 0xC0 ? decodeUtf8(at, end, c) : 0;
    if (length == 0)
        return false;
    const bool startChar = (c >= 0xC0 && c <= 0xD6) || (c >= 0xD8 && c <= 0xF6) || (c >= 0xF8 && c <= 0x2FF)
        || (c >= 0x370 && c <= 0x37D) || (c >= 0x37F && c <= 0x1FFF) || c == 0x200C || c == 0x200D
        || (c >= 0x2070 && c <= 0x218F) || (c >= 0x2C00 && c <= 0x2FEF) || (c >= 0x3001 && c <= 0xD7FF)
        || (c >= 0xF900 && c <= 0xFDCF) || (c >= 0xFDF0 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0xEFFFF);
    const bool laterChar = c == 0xB7 || (c >= 0x300 && c <= 0x36F) || c == 0x203F || c == 0x2040;
    if (!startChar && (first || !laterChar))
        return false;
    at += length;
    return true;
}

bool XmlWellFormedness::skipSpace()
{
    const char* start = at;
    while (at < end && isSpace(*at))
        ++at;
    return at != start;
}

bool XmlWellFormedness::namespaceOf(std::string_view prefix, std::string_view& uri) const
{
    if (prefix == "xml") {
        uri = xmlNamespace;
        return true;
    }
    const auto found = prefixes.find(prefix);
    if (found == prefixes.end() || found->second.empty())
        return false;
    uri = found->second.back();
    return true;
}

void XmlWellFormedness::closeScope(std::size_t declaredBefore)
{
    while (declared.size() > declaredBefore) {
        prefixes.find(declared.back())->second.pop_back();
        declared.pop_back();
    }
}
