#pragma once

#include "core/string_map.h"
#include "xml_document.h"

#include <QString>
#include <QUrl>

// Printable copies on the company's print server, of finance documents and of
// transport invoices alike.

// The print reply of a service answer: its seven print values and the given
// print language as Codigo_Lingua.
StringMap printReplyOf(const XmlDocument& reply, const QString& printLanguage);

// The print-server address built from a print reply (Servidor, Relatorio, Empresa,
// Documento, Tipo_Documento, Pais, Sessao, Codigo_Lingua); FormatError when unusable.
QUrl documentPrintUri(const StringMap& printReply);

// The print server's language tag for a normalised language code ("pt-PT" by default).
QString financeLocale(const QString& code);
