// Times the assistant page without a remote service: how long a streamed line
// takes from leaving a loopback server to its text painted on the page, and how
// long an answer with a 200-row table takes to build and paint.
// Usage: tavio_bench [lines] [table rows] [fast lines]   (default 100 200 3000)

#include "assistant/tavio_answer_body.h"
#include "assistant/tavio_page.h"
#include "assistant/tavio_service.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <numeric>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double ms(Clock::duration duration) { return std::chrono::duration<double, std::milli>(duration).count(); }

// Each line repeats the answer so far plus one word, so every count gives a different text: 3
// makes "Resposta palavra palavra". That lets streamLatency match a painted text to the one line
// that carried it.
QByteArray partialLine(int words)
{
    QByteArray text;
    for (int i = 0; i < words; ++i)
        text += (i ? " palavra" : "Resposta");
    return "{\"resposta\":\"" + text + "\",\"fim\":0}\n";
}

// Records when each painted text first showed on the watched label.
class PaintWatch : public QObject {
public:
    std::vector<std::pair<QString, Clock::time_point>> painted;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            // The cast holds because the filter is installed only on a QLabel. Comparing with the
            // last entry alone keeps the first time a text was painted when the label repaints it
            // unchanged.
            const QString text = static_cast<QLabel*>(watched)->text();
            if (painted.empty() || painted.back().first != text)
                painted.emplace_back(text, Clock::now());
        }
        // False passes the event on, so the label still paints itself; the time is taken just
        // before it does.
        return false;
    }
};

// Server, page and paint watch share one thread and one event loop. The server notes when each
// line left, the watch notes when each text was painted, and the two lists are joined by text at
// the end.
void streamLatency(int lines, int intervalMs)
{
    QTcpServer server;
    // No port is given, so the system picks a free one; serverPort() below puts it in the address.
    server.listen(QHostAddress::LocalHost);
    std::vector<std::pair<QString, Clock::time_point>> sent;
    QObject::connect(&server, &QTcpServer::newConnection, [&] {
        QTcpSocket* socket = server.nextPendingConnection();
        // The request can arrive in several pieces, so they are gathered here across readyRead
        // signals.
        auto* request = new QByteArray;
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket, request, &sent, lines, intervalMs] {
            *request += socket->readAll();
            const qsizetype end = request->indexOf("\r\n\r\n");
            if (end < 0)
                return;
            // 15 is the length of "Content-Length:". From " 42\r\nHost:" the trim and the split at
            // the carriage return leave "42".
            const qsizetype length = request->mid(request->indexOf("Content-Length:") + 15, 10).trimmed().split('\r')[0].toInt();
            // The 4 counts the blank line's "\r\n\r\n"; the answer starts only when the whole body
            // is in.
            if (request->size() < end + 4 + length)
                return;
            // No length is announced, so closing the connection is what marks the end of the body.
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/x-ndjson\r\nConnection: close\r\n\r\n");
            auto* timer = new QTimer(socket);
            auto* count = new int(0);
            QObject::connect(timer, &QTimer::timeout, socket, [=, &sent] {
                ++*count;
                // With 100 lines, ticks 1 to 100 send partial texts and tick 101 sends the closing
                // line, which is not recorded in sent and so is not measured.
                if (*count > lines) {
                    socket->write("{\"resposta\":\"Fim.\",\"fim\":1}\n");
                    socket->disconnectFromHost();
                    timer->stop();
                    return;
                }
                const QByteArray line = partialLine(*count);
                socket->write(line);
                // Hands the bytes to the system now instead of at the next turn of the event loop,
                // so the time noted below is close to when the line really left.
                socket->flush();
                sent.emplace_back(QString::fromStdString(nlohmann::json::parse(line.toStdString())["resposta"].get<std::string>()),
                                  Clock::now());
            });
            timer->start(intervalMs);
        });
    });

    const QUrl url(QStringLiteral("http://127.0.0.1:%1/stream").arg(server.serverPort()));
    // Set before the page is built, so that a service obtained through the factory talks to the
    // loopback server.
    TavioService::factory = [url] { return std::make_shared<TavioService>(nullptr, url, url); };
    const StringMap session = {{"User", "317"}, {"Empresa", "GRN"}, {"Sessao", "6f1c2d3e-4a5b-4c6d-8e7f-0123456789ab"},
                               {"Level", "7"}, {"Server", "srv-demo-1"}, {"Lingua", "PT"}};
    TavioPage page(session);
    page.resize(1000, 760);
    page.show();
    page.findChild<QPlainTextEdit*>(QStringLiteral("tavio-question"))->setPlainText(QStringLiteral("Olá"));
    page.send();
    QLabel* partial = page.findChild<QLabel*>(QStringLiteral("tavio-partial"));
    // The server can only answer while events are processed, so a filter installed here, ahead of
    // the loop below, is in place for the first line.
    PaintWatch watch;
    partial->installEventFilter(&watch);
    // The longest the event loop went without running a zero-delay timer: how
    // long the window could not paint or take a key while the answer came.
    Clock::time_point lastTick = Clock::now();
    double longestGap = 0;
    QTimer ticker;
    ticker.setInterval(0);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        const auto now = Clock::now();
        longestGap = std::max(longestGap, ms(now - lastTick));
        lastTick = now;
    });
    ticker.start();
    QElapsedTimer limit;
    limit.start();
    while (page.isBusy() && limit.elapsed() < 120000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    ticker.stop();

    std::vector<double> latencies;
    for (const auto& [text, at] : sent) {
        // Lines that arrive between two paints leave only the newest text on the label. The
        // overtaken ones find no match and stay out of the latencies, which is why the report
        // gives both counts.
        const auto shown = std::find_if(watch.painted.begin(), watch.painted.end(), [&](const auto& p) { return p.first == text; });
        if (shown != watch.painted.end())
            latencies.push_back(ms(shown->second - at));
    }
    std::sort(latencies.begin(), latencies.end());
    // The mean divides by the count and the percentiles index the list, so an empty list must stop
    // here.
    if (latencies.empty()) {
        std::printf("stream: no line reached the screen\n");
        return;
    }
    const double mean = std::accumulate(latencies.begin(), latencies.end(), 0.0) / double(latencies.size());
    std::printf("stream of %d lines %d ms apart: %zu of %zu texts painted; line -> screen ms: mean %.2f, median %.2f, "
                "p95 %.2f, max %.2f; longest event-loop gap %.2f ms\n",
                lines, intervalMs, latencies.size(), sent.size(), mean, latencies[latencies.size() / 2],
                latencies[std::min(latencies.size() - 1, latencies.size() * 95 / 100)], latencies.back(), longestGap);
}

void tableRender(int rows)
{
    QString answer = QStringLiteral("Estas são as suas faturas:<table><tr><th>Fatura</th><th>Data</th><th>Valor</th>"
                                    "<th>Estado</th><th>Vencimento</th></tr>");
    // The remainders keep months within 1 to 12 and days within 1 to 28. Row 13 becomes FT
    // 2026/0013, 2026-02-14, 191,50 € and 2027-01-14.
    for (int i = 0; i < rows; ++i)
        answer += QStringLiteral("<tr><td>FT 2026/%1</td><td>2026-%2-14</td><td>%3,50 €</td><td>Em aberto</td>"
                                 "<td>2027-01-%4</td></tr>")
                      .arg(i, 4, 10, QLatin1Char('0'))
                      .arg(1 + i % 12, 2, 10, QLatin1Char('0'))
                      .arg(100 + i * 7)
                      .arg(1 + i % 28, 2, 10, QLatin1Char('0'));
    answer += QStringLiteral("</table>Os documentos seguem em anexo.");

    std::vector<double> read, built, painted, wholePaint;
    for (int run = 0; run < 7; ++run) {
        const auto start = Clock::now();
        const TavioAnswerBody::Content content = TavioAnswerBody::content(answer);
        const auto parsed = Clock::now();
        // Built afresh and deleted in every run, so no run paints a widget that an earlier one had
        // already laid out.
        auto* body = new TavioAnswerBody(answer);
        body->resize(850, 600);
        const auto made = Clock::now();
        // What a window shows of it: the conversation scrolls, so one screen is painted.
        QPixmap screen(850, 700);
        body->render(&screen, QPoint(), QRegion(0, 0, 850, 700));
        const auto shown = Clock::now();
        body->grab();
        const auto whole = Clock::now();
        wholePaint.push_back(ms(whole - shown));
        read.push_back(ms(parsed - start));
        built.push_back(ms(made - parsed));
        painted.push_back(ms(shown - made));
        delete body;
        // The header counts as a row, so 200 data rows must read as 201. The check comes after the
        // last time stamp and costs the measurements nothing.
        if (!content.table || content.table->size() != rows + 1)
            std::printf("table: unexpected row count\n");
    }
    // Takes a copy, so sorting leaves the caller's order alone and element 0 is still the first
    // run in the report. Of 7 values it returns index 3, the middle one.
    const auto median = [](std::vector<double> values) {
        std::sort(values.begin(), values.end());
        return values[values.size() / 2];
    };
    std::printf("table: %d rows x 5 cells (%lld characters): read %.2f ms, widgets %.2f ms, first screen painted %.2f ms, "
                "whole table painted %.2f ms (medians of 7; first run %.2f / %.2f / %.2f / %.2f)\n",
                rows, static_cast<long long>(answer.size()), median(read), median(built), median(painted),
                median(wholePaint), read[0], built[0], painted[0], wholePaint[0]);
}

} // namespace

int main(int argc, char* argv[])
{
    // QApplication chooses its platform plugin while it is constructed, so this must come first;
    // no display is needed then.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const int lines = argc > 1 ? std::atoi(argv[1]) : 100;
    const int rows = argc > 2 ? std::atoi(argv[2]) : 200;
    const int fastLines = argc > 3 ? std::atoi(argv[3]) : 3000;
    streamLatency(lines, 30);
    // A fast model: thousands of growing partials at about 160 lines a second.
    streamLatency(fastLines, 6);
    tableRender(rows);
    return 0;
}
