// Parsing an XML activity file with pugixml and handing its root to the GPX or TCX reader.
// pugixml expands no external entities and defines no DTD entities, so a hostile file
// cannot make it fetch or multiply anything.
//
// What pugixml's tree of a document takes is bounded before it is built: a small file
// cannot need much, and a large one is measured first by one pass over its bytes.
#include "exchange/readers/xml_activities.h"

#include <atomic>
#include <pugixml.hpp>
#include <vector>

#include "db/ascii.h"
#include "exchange/readers/file_kinds.h"
#include "exchange/readers/gpx_reader.h"
#include "exchange/readers/tcx_reader.h"
#include "exchange/readers/xml_names.h"

namespace {

// pugixml's tree on a 64-bit machine: 64 bytes a node (element, text, CDATA), 40 bytes an
// attribute, in pages of which the document keeps one of its own.
constexpr std::size_t NODE_BYTES = 8 * sizeof(void*);
constexpr std::size_t ATTRIBUTE_BYTES = 5 * sizeof(void*);
constexpr std::size_t DOCUMENT_BYTES = 64 * 1024;
// No document's tree may take more. Beside the file's own bytes that keeps one import
// source well under 600 MB; a real GPX or TCX file of 64 MiB needs about 180 MB.
constexpr std::size_t TREE_LIMIT = 320u << 20;
// No byte of a document can make more than 32 bytes of tree ("<a/>x" gives an element and a
// text node from five bytes): a file this small needs no measuring.
constexpr std::size_t UNMEASURED_SIZE = TREE_LIMIT / 32;

// Blanks as XML counts them: text of only these makes no node.
bool IsXmlBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Whether pugixml may convert the document to UTF-8 first (a copy of up to three bytes a
// byte): a byte order mark of UTF-16 or UTF-32, a NUL among the first bytes, or a
// declaration that names an encoding other than UTF-8.
bool MayBeConverted(std::string_view text) {
    if (text.starts_with("\xFE\xFF") || text.starts_with("\xFF\xFE")) return true;
    if (text.substr(0, 4).find('\0') != std::string_view::npos) return true;
    if (!text.starts_with("<?xml")) return false;
    const std::string_view declaration = text.substr(0, text.find("?>"));
    const std::size_t at = declaration.find("encoding");
    if (at == std::string_view::npos) return false;
    std::string_view value = declaration.substr(at + 8);
    while (!value.empty() && (IsXmlBlank(value.front()) || value.front() == '=' || value.front() == '"' ||
                              value.front() == '\''))
        value.remove_prefix(1);
    return !(ascii::EqualsIgnoringCase(value.substr(0, 5), "utf-8") ||
             ascii::EqualsIgnoringCase(value.substr(0, 4), "utf8"));
}

// An upper bound of the tree pugixml builds with the options below, from one pass over the
// bytes: a node for every start tag and CDATA section, an attribute for every '=' inside a
// start tag, a node for every run of text that is not blank and does not directly follow a
// start tag (such text is kept in its element, with no node of its own). Comments,
// processing instructions, the declaration and the doctype make none.
std::size_t TreeBytes(std::string_view text) {
    std::size_t nodes = 1, attributes = 0;
    bool afterStartTag = false;
    std::size_t i = 0;
    const std::size_t size = text.size();
    auto skipPast = [&](std::string_view end) {
        const std::size_t at = text.find(end, i);
        i = at == std::string_view::npos ? size : at + end.size();
    };
    while (i < size) {
        if (text[i] != '<') {
            std::size_t next = text.find('<', i);
            if (next == std::string_view::npos) next = size;
            bool blank = true;
            for (std::size_t j = i; j < next && blank; ++j) blank = IsXmlBlank(text[j]);
            if (!blank && !afterStartTag) ++nodes;
            if (!blank) afterStartTag = false;
            i = next;
            continue;
        }
        const std::string_view rest = text.substr(i);
        if (rest.starts_with("<!--")) {
            skipPast("-->");
        } else if (rest.starts_with("<![CDATA[")) {
            ++nodes;
            afterStartTag = false;
            skipPast("]]>");
        } else if (rest.starts_with("<?")) {
            skipPast("?>");
        } else if (rest.starts_with("<!")) {
            skipPast(">");
        } else if (rest.starts_with("</")) {
            afterStartTag = false;
            skipPast(">");
        } else {
            ++nodes;
            char quote = 0;
            bool selfClosing = false;
            for (++i; i < size; ++i) {
                const char c = text[i];
                if (quote) {
                    if (c == quote) quote = 0;
                } else if (c == '"' || c == '\'') {
                    quote = c;
                } else if (c == '=') {
                    ++attributes;
                } else if (c == '>') {
                    selfClosing = text[i - 1] == '/';
                    ++i;
                    break;
                }
            }
            afterStartTag = !selfClosing;
        }
    }
    return DOCUMENT_BYTES + nodes * NODE_BYTES + attributes * ATTRIBUTE_BYTES;
}

std::atomic<int> onePassOff{0};

bool TreeFits(std::string_view text) {
    if (text.size() <= UNMEASURED_SIZE) return true;
    const std::size_t copy = MayBeConverted(text) ? 3 * text.size() : 0;
    return copy + TreeBytes(text) <= TREE_LIMIT;
}

}  // namespace

bool XmlOfNoActivities(std::string_view root) {
    // Apple Health's export holds its clinical records beside its workouts.
    return root == "ClinicalDocument";
}

std::string_view XmlRootName(std::string_view text) {
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    for (;;) {
        while (!text.empty() && ascii::IsBlank(text.front())) text.remove_prefix(1);
        if (!text.starts_with('<')) return {};
        std::string_view end = text.starts_with("<?")     ? "?>"
                               : text.starts_with("<!--") ? "-->"
                               : text.starts_with("<!")   ? ">"
                                                          : "";
        if (end.empty()) break;
        const std::size_t at = text.find(end);
        if (at == std::string_view::npos) return {};
        text.remove_prefix(at + end.size());
    }
    text.remove_prefix(1);
    std::size_t length = 0;
    while (length < text.size() && !ascii::IsBlank(text[length]) && text[length] != '>' &&
           text[length] != '/')
        ++length;
    std::string_view name = text.substr(0, length);
    if (const std::size_t colon = name.rfind(':'); colon != std::string_view::npos)
        name.remove_prefix(colon + 1);
    return name;
}

bool ClaimsXmlActivities(const FileHead& head) {
    if (head.complete) return true;
    const std::string_view root = XmlRootName(head.bytes);
    return root == "gpx" || root == "TrainingCenterDatabase";
}

Result<> ReadXmlFile(ClaimedFile& file) {
    return ReadXmlActivities(file.bytes.data(), file.bytes.size(), file.take);
}

Result<> ReadXmlActivities(char* text, std::size_t size, const ActivitySink& take) {
    if (!TreeFits({text, size})) return Failure{FailureKind::TooLarge, "too large"};
    // A track's points are read in one pass with no tree when the document is of the
    // plain shape that pass takes, as nearly every recording is; pugixml reads any other.
    if (onePassOff.load(std::memory_order_relaxed) == 0) {
        std::optional<std::vector<Activity>> activities = ScanGpx({text, size});
        if (!activities) activities = ScanTcx({text, size});
        if (activities) {
            if (activities->empty()) return Failure{FailureKind::NoActivity, "no activity"};
            for (const Activity& activity : *activities)
                if (!take(activity)) break;
            return {};
        }
    }
    pugi::xml_document document;
    // Line ends and blanks in attribute values need no normalising: every text read is
    // trimmed, and numbers and times hold no line ends. The text of an element that holds
    // only text stays in the element, which saves a node for every value of a track point.
    constexpr unsigned OPTIONS =
        (pugi::parse_default | pugi::parse_embed_pcdata) & ~pugi::parse_eol & ~pugi::parse_wconv_attribute;
    const pugi::xml_parse_result parsed = document.load_buffer_inplace(text, size, OPTIONS);
    if (parsed.status == pugi::status_out_of_memory) return Failure{FailureKind::TooLarge, "too large"};
    if (!parsed) return Failure{FailureKind::Malformed, "not XML"};
    const pugi::xml_node root = document.document_element();
    std::size_t found = 0;
    const ActivitySink count = [&](const Activity& activity) {
        ++found;
        return take(activity);
    };
    if (LocalName(root) == "gpx")
        ReadGpx(root, count);
    else if (LocalName(root) == "TrainingCenterDatabase")
        ReadTcx(root, count);
    else
        return XmlOfNoActivities(LocalName(root)) ? Failure{FailureKind::OtherList, OTHER_LIST}
                                                  : Failure{FailureKind::NotAFormat, NOT_A_FORMAT};
    if (found == 0) return Failure{FailureKind::NoActivity, "no activity"};
    return {};
}

OnePassOff::OnePassOff() { ++onePassOff; }

OnePassOff::~OnePassOff() { --onePassOff; }
