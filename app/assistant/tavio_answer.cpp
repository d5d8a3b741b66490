/*
 * Turns one JSON object into an answer with its text, optional fields and documents. fromJson()
 * finds fields through member(), which treats null like an absent field, and takes their text with
 * textOf(). One set of addresses spans both document sources, so none is listed twice.
 */
#include "tavio_answer.h"

#include "core/format_error.h"

#include <QSet>

namespace {

const nlohmann::json* member(const nlohmann::json& object, const char* name)
{
    const auto found = object.find(name);
    if (found == object.end() || found->is_null())
        return nullptr;
    return &*found;
}

// An absent or null field gives nullopt, while "" gives an empty text, so the two stay apart in
// requestId and type.
std::optional<QString> optionalText(const nlohmann::json& object, const char* name)
{
    const nlohmann::json* value = member(object, name);
    if (!value)
        return std::nullopt;
    return TavioAnswer::textOf(*value);
}

} // namespace

QString TavioAnswer::textOf(const nlohmann::json& value)
{
    if (value.is_string())
        return QString::fromStdString(value.get_ref<const std::string&>());
    // Compact JSON: the number 12 becomes "12". The replace handler substitutes invalid UTF-8, on
    // which dump() would otherwise throw.
    return QString::fromStdString(value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

TavioAnswer TavioAnswer::fromJson(const nlohmann::json& json)
{
    TavioAnswer answer;
    if (!json.is_object())
        throw FormatError(QStringLiteral("not an object"));

    QSet<QString> seen;
    if (const nlohmann::json* attachments = member(json, "attachments")) {
        if (!attachments->is_array())
            throw FormatError(QStringLiteral("attachments is not a list"));
        for (const nlohmann::json& attachment : *attachments) {
            if (!attachment.is_object())
                continue;
            const QString url = optionalText(attachment, "url").value_or(QString()).trimmed();
            // Addresses are compared after trimming, and the first entry's label stays.
            if (url.isEmpty() || seen.contains(url))
                continue;
            seen.insert(url);
            answer.documents.append({optionalText(attachment, "label").value_or(TavioDocument::defaultLabel), url});
        }
    }
    const QString documentUrl = optionalText(json, "document_url").value_or(QString()).trimmed();
    if (!documentUrl.isEmpty() && !seen.contains(documentUrl))
        answer.documents.append({TavioDocument::defaultLabel, documentUrl});

    answer.text = optionalText(json, "resposta").value_or(QString());
    answer.requestId = optionalText(json, "request_id");
    answer.type = optionalText(json, "tipo");
    return answer;
}
