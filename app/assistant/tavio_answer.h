#pragma once

#include "tavio_document.h"

#include <QList>
#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

// One answer of the assistant, or the part of it written so far.
struct TavioAnswer {
    QString text;
    std::optional<QString> requestId;
    std::optional<QString> type;
    QList<TavioDocument> documents;

    // An answer from one decoded stream line: `resposta`, `request_id`, `tipo`,
    // and the documents of `attachments` then `document_url`, each address once.
    // Throws FormatError when `attachments` is there but not a list.
    static TavioAnswer fromJson(const nlohmann::json& json);

    // Any JSON value as text: a string as it is, anything else as JSON.
    static QString textOf(const nlohmann::json& value);
};
