#pragma once

#include "core/string_map.h"
#include "soap_client.h"

#include <QCoroTask>
#include <QDate>
#include <QUrl>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

// The client screens' service: requests, cancellation of drafts, transport
// history, the dashboard summary, a transport's detail, attachments and invoice.
// Every call sends `Language` first, then its own parameters.
class ClientService {
public:
    static inline std::function<std::unique_ptr<CustomerSoap>()> soapFactory = [] {
        return std::make_unique<CustomerSoap>();
    };

    struct Summary {
        StringMap summary;            // the one `Resumo` row
        std::vector<StringMap> chart; // the `Grafico` rows
    };

    explicit ClientService(StringMap session) : session(std::move(session)) {}

    // The normalised "Lingua" ("PT" when absent).
    QString language() const;

    QCoro::Task<std::vector<StringMap>> requests() const;
    // Fails with FormatError "Cancellation not confirmed" unless the reply echoes the number.
    QCoro::Task<void> cancel(QString request) const;
    QCoro::Task<std::vector<StringMap>> history(QDate start, QDate end) const;
    // Fails with FormatError "Invalid summary" unless there is exactly one `Resumo` row.
    QCoro::Task<Summary> summary() const;
    QCoro::Task<std::vector<StringMap>> files(QString transport) const;
    // Fails with FormatError "Transport not found" unless there is exactly one `Agenda` row.
    QCoro::Task<StringMap> detail(QString transport) const;
    // The printable invoice's address (the print rules of the finance service).
    QCoro::Task<QUrl> invoice(QString transport) const;

private:
    // The action's parameters after `Language`, and the session's identifier.
    StringMap withLanguage(const StringMap& parameters) const;
    QString sessionId() const;

    QCoro::Task<XmlDocument> call(QString action, StringMap parameters) const;
    // The rows named rowName of the action's reply, read on the thread pool.
    QCoro::Task<std::vector<StringMap>> rowsOf(QString action, StringMap parameters, QString rowName) const;

    StringMap session;
};

// A request row is a draft: no flag set and no transport (Agenda absent, not a number, or 0).
bool isDraft(const StringMap& row);
// "1" or "true", trimmed and in any case.
bool flag(const std::optional<QString>& text);
// yyyy-mm-dd of the date's own calendar day.
QString isoDate(const QDate& date);
// An attachment address on the file server; FormatError "Invalid freight attachment" otherwise.
QUrl attachmentUri(const QString& text);
