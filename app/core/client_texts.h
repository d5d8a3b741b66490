#pragma once

#include <QString>
#include <optional>

// Texts of the menus and the client screens, a keyed list.
class ClientTexts {
public:
    // The key names of the table, in its order; `continue` is a C++ keyword and
    // is spelled continue_.
    enum class Key {
        main, home, agenda, request, drafts, history, ai, billing, statement, debt,
        configuration, settings, logout, more, account, summary, transports, upcoming,
        draftCount, pending, accepted, completed, unbilled, debtAmount, unbilledAmount,
        chartAll, chart30, chartWeight, empty, continue_, cancelDraft, cancelConfirm,
        cancelled, registered, required, draft, rejected, start, end, status, vehicle,
        trailers, invoice, openInvoice, attachments, noAttachments, view, originWeight,
        arrivalWeight, updated, transport, confirmed,
        // What the client screens' own controls and messages say (the request
        // form's texts name agreed prices and the saving of a request).
        backToMain, backToList, backToDrafts, keepDraft, close, summaryError, transportsError, transportError,
        openError, requestsError, cancelError,
    };
    static constexpr std::size_t count = std::size_t(Key::cancelError) + 1;

    explicit ClientTexts(QString lingua) : lingua(std::move(lingua)) {}

    QString text(Key key) const;
    QString operator[](Key key) const { return text(key); }

    // The key with this name ("home", "continue"), if the table has one.
    static std::optional<Key> keyNamed(const QString& name);

private:
    QString lingua;
};
