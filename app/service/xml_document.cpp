#include "xml_document.h"

#include "xml_well_formedness.h"

#include <cstring>

std::optional<std::string_view> XmlDocument::singleText(const pugi::xml_node& element)
{
    const pugi::xml_node first = element.first_child();
    if (first && !first.next_sibling() && (first.type() == pugi::node_pcdata || first.type() == pugi::node_cdata))
        return std::string_view(first.value());
    return std::nullopt;
}

std::optional<XmlDocument> XmlDocument::parse(const QString& text) { return parseUtf8(text.toUtf8()); }

std::optional<XmlDocument> XmlDocument::parseUtf8(const QByteArray& utf8)
{
    // pugixml forgives much that is not XML (a bare &, unknown entities, text
    // beside the root, repeated attributes, undeclared prefixes); such a reply
    // is refused before it is read.
    if (!XmlWellFormedness::isWellFormed(std::string_view(utf8.constData(), std::size_t(utf8.size()))))
        return std::nullopt;

    // Text of only white space is kept: it separates words, as in <i>A</i> <i>B</i>.
    XmlDocument result;
    const auto outcome = result.document.load_buffer(utf8.constData(), std::size_t(utf8.size()),
                                                     pugi::parse_default | pugi::parse_doctype | pugi::parse_ws_pcdata,
                                                     pugi::encoding_utf8);
    if (!outcome)
        return std::nullopt;
    return result;
}

QString XmlDocument::localName(const pugi::xml_node& element)
{
    const char* name = element.name();
    const char* colon = std::strrchr(name, ':');
    return QString::fromUtf8(colon ? colon + 1 : name);
}

std::string_view XmlDocument::localNameView(const pugi::xml_node& element)
{
    const char* name = element.name();
    const char* colon = std::strrchr(name, ':');
    return colon ? std::string_view(colon + 1) : std::string_view(name);
}

QString XmlDocument::innerText(const pugi::xml_node& element)
{
    if (!element.first_child())
        return QString();
    if (const std::optional<std::string_view> text = singleText(element))
        return QString::fromUtf8(text->data(), qsizetype(text->size()));

    QByteArray text;
    struct Collector : pugi::xml_tree_walker {
        QByteArray* out;
        bool for_each(pugi::xml_node& node) override
        {
            if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata)
                out->append(node.value());
            return true;
        }
    } collector;
    collector.out = &text;
    const_cast<pugi::xml_node&>(element).traverse(collector);
    return QString::fromUtf8(text);
}

QString XmlDocument::trimmedText(const pugi::xml_node& element)
{
    if (std::optional<std::string_view> single = singleText(element)) {
        // One run of text: trim ASCII white space on the bytes. Any other space
        // QString would trim starts or ends with a byte of 0x80 or more.
        std::string_view text = *single;
        const auto isAsciiSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; };
        while (!text.empty() && isAsciiSpace(text.front()))
            text.remove_prefix(1);
        while (!text.empty() && isAsciiSpace(text.back()))
            text.remove_suffix(1);
        const QString result = QString::fromUtf8(text.data(), qsizetype(text.size()));
        if (text.empty() || ((uchar(text.front()) & 0x80) == 0 && (uchar(text.back()) & 0x80) == 0))
            return result;
        return result.trimmed();
    }
    return innerText(element).trimmed();
}

bool XmlDocument::hasChildElements(const pugi::xml_node& element)
{
    // Plain sibling steps: this runs for every element of large replies.
    for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling()) {
        if (child.type() == pugi::node_element)
            return true;
    }
    return false;
}
