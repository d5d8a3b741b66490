#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <string_view>
#include <pugixml.hpp>

// A parsed reply. Elements are matched by local name (the name after any
// namespace prefix); DTD entities are never expanded.
class XmlDocument {
public:
    XmlDocument() = default;
    XmlDocument(XmlDocument&&) = default;
    XmlDocument& operator=(XmlDocument&&) = default;

    // The document of well-formed XML text with exactly one root element.
    static std::optional<XmlDocument> parse(const QString& text);
    static std::optional<XmlDocument> parseUtf8(const QByteArray& utf8);

    const pugi::xml_document& root() const { return document; }

    static QString localName(const pugi::xml_node& element);
    // The same without making a QString, for comparing many names fast.
    static std::string_view localNameView(const pugi::xml_node& element);
    static bool isNamed(const pugi::xml_node& element, std::string_view localName)
    {
        return localNameView(element) == localName;
    }
    // The element's text when it holds one run of text or CDATA and nothing
    // else, as most elements of a reply do.
    static std::optional<std::string_view> singleText(const pugi::xml_node& element);
    // All text and CDATA below the element, in document order.
    static QString innerText(const pugi::xml_node& element);
    // innerText(element).trimmed(), without trimming a copy when the text has no
    // white space around it.
    static QString trimmedText(const pugi::xml_node& element);
    static bool hasChildElements(const pugi::xml_node& element);

private:
    pugi::xml_document document;
};
