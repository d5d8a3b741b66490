#pragma once

#include <cstddef>
#include <string_view>
#include <unordered_map>
#include <vector>

// Whether UTF-8 text is one well-formed XML document, namespaces included.
// pugixml builds the tree but forgives much that is not XML; this pass refuses
// it first, in one forward scan over the bytes: references other than the five
// predefined entities and numeric ones to allowed characters, characters XML
// forbids, text outside the root element, duplicate attributes, undeclared
// prefixes, `<` in attribute values, `]]>` in text and `--` in comments.
// Entities a DOCTYPE declares are not expanded, so a reference to one is
// refused. The bytes must already be valid UTF-8.
class XmlWellFormedness {
public:
    static bool isWellFormed(std::string_view utf8);

private:
    explicit XmlWellFormedness(std::string_view utf8);

    bool document();
    bool element();
    bool startTag(bool& empty);
    bool endTag();
    bool declareAndCheckNames(std::string_view elementName, bool qualified);
    bool attributeValue(std::string_view& value);
    bool reference();
    bool comment();
    bool processingInstruction(bool declarationAllowed);
    bool cdata();
    bool doctype();
    bool quoted();
    // A name at the scan position, empty when there is none.
    std::string_view name(bool& hasColon);
    bool nonAsciiNameChar(bool first);
    bool skipSpace();
    bool namespaceOf(std::string_view prefix, std::string_view& uri) const;
    void closeScope(std::size_t declaredBefore);

    const char* at;
    const char* end;

    struct Attribute {
        std::string_view name;
        std::string_view value;
        // The expanded name, once prefixes are resolved.
        std::string_view uri;
        std::string_view local;
    };
    struct OpenElement {
        std::string_view name;
        std::size_t declaredBefore;
    };
    // The namespace of each prefix in scope: the innermost declaration last.
    std::unordered_map<std::string_view, std::vector<std::string_view>> prefixes;
    // Prefixes in order of declaration, to undo an element's on its end tag.
    std::vector<std::string_view> declared;
    std::vector<OpenElement> open;
    // The current start tag's attributes; kept to reuse their storage.
    std::vector<Attribute> attributes;
};
