/*
 * Builds and writes the element tree that is sent as the job. Each element owns its children by
 * value, and write() recurses through them in insertion order, adding to one shared string. An
 * element holds a text or children but not both, which append() ensures.
 */
#include "profile_element.h"

#include "service/soap_client.h"

namespace {

// An attribute value in double quotes: text escaping plus the quote itself.
QString escapeAttribute(const QString& value)
{
    // The quote is replaced after the general escaping; the other way round, the ampersand of
    // &quot; would be escaped too.
    return CustomerSoap::escape(value).replace(QLatin1Char('"'), QStringLiteral("&quot;"));
}

} // namespace

ProfileElement& ProfileElement::attribute(const QString& name, const QString& value)
{
    attributes.emplace_back(name, value);
    return *this;
}

ProfileElement& ProfileElement::append(ProfileElement child)
{
    // A text given earlier is discarded as soon as a child is added.
    content.reset();
    items.push_back(std::move(child));
    return *this;
}

bool ProfileElement::containsElement(const QString& name) const
{
    for (const auto& item : items) {
        if (item.elementName == name || item.containsElement(name))
            return true;
    }
    return false;
}

// The pointer refers into this element's own storage, so a later append() here may invalidate it.
const ProfileElement* ProfileElement::child(const QString& name) const
{
    for (const auto& item : items) {
        if (item.elementName == name)
            return &item;
    }
    return nullptr;
}

QString ProfileElement::serialise() const
{
    QString out;
    write(out);
    return out;
}

void ProfileElement::write(QString& out) const
{
    out += QLatin1Char('<') + elementName;
    for (const auto& [name, value] : attributes)
        out += QLatin1Char(' ') + name + QStringLiteral("=\"") + escapeAttribute(value) + QLatin1Char('"');
    // A content that is set but empty does not count as missing: it is written as <Name></Name>,
    // not <Name/>.
    if (!content && items.empty()) {
        out += QStringLiteral("/>");
        return;
    }
    out += QLatin1Char('>');
    if (content)
        out += CustomerSoap::escape(*content);
    for (const auto& item : items)
        item.write(out);
    out += QStringLiteral("</") + elementName + QLatin1Char('>');
}
