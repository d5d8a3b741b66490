#pragma once

#include <QString>
#include <optional>
#include <utility>
#include <vector>

// A small XML element tree written by our own serialiser: the element name,
// attributes in the order given, then either one text child or child elements.
// An element with neither is written as an empty-element tag; one that holds a
// text, even an empty one, as an opening and a closing tag.
class ProfileElement {
public:
    explicit ProfileElement(QString name) : elementName(std::move(name)) {}
    ProfileElement(QString name, QString text) : elementName(std::move(name)), content(std::move(text)) {}

    const QString& name() const { return elementName; }
    const std::optional<QString>& text() const { return content; }
    const std::vector<ProfileElement>& children() const { return items; }

    ProfileElement& attribute(const QString& name, const QString& value);
    ProfileElement& append(ProfileElement child);

    // Whether this element or any element below it is named name.
    bool containsElement(const QString& name) const;
    // The first direct child named name, or none.
    const ProfileElement* child(const QString& name) const;

    // The element as XML text; text and attribute values are escaped.
    QString serialise() const;

private:
    void write(QString& out) const;

    QString elementName;
    std::optional<QString> content;
    std::vector<std::pair<QString, QString>> attributes;
    std::vector<ProfileElement> items;
};
