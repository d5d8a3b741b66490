#pragma once

#include "core/string_map.h"
#include "http_client.h"
#include "off_thread.h"
#include "xml_document.h"

#include <QCoroTask>
#include <QString>
#include <QUrl>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

// One SOAP 1.1 exchange with the platform's single operation `Mob`: builds the
// envelope, posts it to the current endpoint and turns faults, HTTP statuses and
// `Error` elements into ServiceError. Also reads results out of a reply.
class CustomerSoap {
public:
    static inline const QString nilGuid = QStringLiteral("00000000-0000-0000-0000-000000000000");
    static inline const QString soapEnvelopeNamespace = QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/");

    // Every exchange must finish within this limit; tests shorten it.
    static inline std::chrono::milliseconds timeLimit = std::chrono::seconds(30);

    explicit CustomerSoap(std::shared_ptr<HttpClient> client = nullptr);

    // The reply is checked and parsed on the thread pool.
    QCoro::Task<XmlDocument> call(QString action, StringMap parameters, QString session = nilGuid);

    // The same, with read(document) also run on the thread pool, so that a long
    // reply's rows are built there too; the document is freed there as well.
    template <typename Read>
    QCoro::Task<std::invoke_result_t<Read&, const XmlDocument&>> call(QString action, StringMap parameters,
                                                                      QString session, Read read)
    {
        using Result = std::invoke_result_t<Read&, const XmlDocument&>;
        // Handed to the coroutine by pointer: GCC 12 does not reliably keep a
        // function object passed by value into a coroutine apart from the
        // caller's copy, and frees its captures twice.
        auto* reader = new std::function<Result(const XmlDocument&)>(std::move(read));
        return callAndRead<Result>(action, parameters, session, reader);
    }

    // The normal sign-in; returns the session record.
    QCoro::Task<StringMap> login(QString email, QString password);

    static QString value(const XmlDocument& document, const QString& name);
    static std::vector<StringMap> rows(const XmlDocument& document, const QString& name);

    // Any language code ("pt-PT", "en_US", "BR") as a text-table key ("PT", "US", "BR").
    static QString languageCode(const QString& text);

    // XML character data: "&", "<", "]]>" and C1 control characters escaped; ">",
    // quotes, tab, line feed and carriage return kept; characters XML cannot
    // carry at all (other C0 controls, U+FFFE, U+FFFF) left out.
    static QString escape(const QString& text);

    // The request body, byte for byte.
    static QByteArray envelope(const QString& action, const StringMap& parameters, const QString& session,
                               qint64 comIdMicros);
    // The envelope around a job's elements: the job's xml element carries comId
    // and is followed by afterJobStart (a line feed, or nothing).
    static QByteArray envelopeAround(const QString& session, const QString& comId, const QString& afterJobStart,
                                     const QString& job);
    // Each parameter as an element of its name holding its escaped value.
    static QString elements(const StringMap& parameters);

    // 8-4-4-4-12 hexadecimal digits, either case.
    static bool isGuid(const QString& text);
    // Decimal digits only, of any length, not all zero.
    static bool isPositiveWholeNumber(const QString& text);

    static QUrl endpoint();
    static QByteArray soapAction();

    // The trimmed text of the first `Error` element that reports something: not
    // empty, not "0" and not the session identifier sent with the call.
    static std::optional<QString> reportedError(const XmlDocument& document, const QString& session);

    // Reads a reply by the error rules; throws ServiceError.
    static XmlDocument readReply(const HttpResponse& response, const QString& session);

private:
    // Posts the envelope and gives back the reply as it came.
    QCoro::Task<HttpResponse> exchange(QString action, StringMap parameters, QString session);

    // Takes ownership of handedOver.
    template <typename Result>
    QCoro::Task<Result> callAndRead(QString action, StringMap parameters, QString session,
                                    std::function<Result(const XmlDocument&)>* handedOver)
    {
        std::function<Result(const XmlDocument&)> reader = std::move(*handedOver);
        delete handedOver;
        // GCC 12 mishandles a lambda made inside a co_await expression or one
        // that captures a coroutine's parameter (its captures are freed twice):
        // the work is a named local made from locals, awaited in a later statement.
        const QString sessionId = session;
        HttpResponse response = co_await exchange(action, parameters, sessionId);
        auto read = [response = std::move(response), sessionId, reader = std::move(reader)]() mutable {
            const HttpResponse taken = std::move(response); // the body is freed here, not on return
            const XmlDocument document = readReply(taken, sessionId);
            return reader(document);
        };
        auto reading = OffThread::run(std::move(read));
        co_return co_await std::move(reading);
    }

    std::shared_ptr<HttpClient> client;
};
