#pragma once

#include "core/string_map.h"
#include "service/http_client.h"
#include "tavio_answer.h"

#include <QCoroTask>
#include <QString>
#include <QUrl>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <nlohmann/json.hpp>

// The assistant's two services: the streaming endpoint that answers a question
// as JSON lines, and the SOAP service that records whether an answer helped.
// Every failure comes out as a TavioException with a short Portuguese message.
class TavioService {
public:
    using Progress = std::function<void(const QString& text)>;
    using Factory = std::function<std::shared_ptr<TavioService>()>;

    // The build settings' addresses, each read once per process.
    static QUrl endpoint();
    static QUrl feedbackEndpoint();

    // Makes the service an assistant page uses; tests replace it.
    static Factory factory;

    // Limits of an answer (status and headers, then between lines) and of a
    // whole feedback exchange; tests shorten them.
    static inline std::chrono::milliseconds headLimit = std::chrono::seconds(90);
    static inline std::chrono::milliseconds lineLimit = std::chrono::seconds(300);
    static inline std::chrono::milliseconds feedbackLimit = std::chrono::seconds(30);

    // The longest answer text taken, partial or whole, in characters: a longer
    // one is the processing failure, not a window busy laying it out.
    static inline qsizetype answerLimit = 100'000;

    static inline const QString clearCommand = QStringLiteral("command clear history");
    static inline const QString historyCleared = QStringLiteral("history_cleared");

    explicit TavioService(std::shared_ptr<HttpClient> client = nullptr, QUrl streamUrl = endpoint(),
                          QUrl feedbackUrl = feedbackEndpoint());

    TavioService(const TavioService&) = delete;
    TavioService& operator=(const TavioService&) = delete;

    // Asks one question; progress gets the whole text so far of each partial line.
    QCoro::Task<TavioAnswer> ask(QString model, QString question, StringMap session, Progress progress = {});
    // Records a rating of an answer.
    QCoro::Task<void> feedback(TavioAnswer answer, QString comment, bool like, QString question, StringMap session);
    // Ends every exchange in flight.
    void close();

    // The question's JSON body; throws before anything is sent when the session
    // is incomplete or the model unknown.
    static nlohmann::ordered_json questionBody(const StringMap& session, const QString& question, const QString& model);
    // The language tag of a session's language code ("GB" → "en-GB", unknown → "pt-PT").
    static QString locale(const QString& code);
    // One line of an answer stream: progress for a partial line, `last` for a
    // final one; throws TavioException for a `detail` line, FormatError for a
    // line that is not a JSON object of the expected shape or whose text is
    // longer than answerLimit.
    static void takeLine(const QString& line, const Progress& progress, std::optional<TavioAnswer>& last);
    // The feedback request body, byte for byte.
    static QByteArray feedbackEnvelope(const TavioAnswer& answer, const QString& comment, bool like,
                                       const QString& question, const StringMap& session, const QString& comId);
    // A random version-4 GUID from the system's secure source, lower case.
    static QString randomGuid();

private:
    std::shared_ptr<HttpClient> client;
    QUrl streamUrl;
    QUrl feedbackUrl;
};
