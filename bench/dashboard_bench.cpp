// Times scrolling the home page: the figure tiles and the three cargo charts,
// read from a loopback server through the real client, shown offscreen with
// the app's theme at the window's first size and at a phone's width, then
// scrolled by wheel steps to the bottom and back up, round after round.
// One step is the wheel event and all it sets off, the window's repaint
// included: Qt moves what was on screen and paints what comes into view, as
// on a desktop. Apart from the steps, it times painting the whole page at
// once (grab), as when the window is uncovered or resized.
// Usage: dashboard_bench [rounds]   (default 10)

#include "service/api_endpoint.h"
#include "transports/summary_page.h"
#include "widgets/theme.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTcpServer>
#include <QTcpSocket>
#include <QWheelEvent>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

QByteArray chartRow(const char* chart, const char* cargo, const char* value)
{
    return QByteArray("<Grafico>") + chart + "</Grafico><Carga>" + cargo + "</Carga><Valor>" + value + "</Valor>";
}

// A summary as the platform sends it to a user with financial access: every
// figure, the money tiles and three charts of several cargo types each.
QByteArray summaryReply()
{
    const QByteArray figures = "<Transportes>1234</Transportes><Proximos>57</Proximos><Rascunhos>3</Rascunhos>"
                               "<Pendentes>12</Pendentes><Aceites>41</Aceites><Realizados>1108</Realizados>"
                               "<NaoFacturados>23</NaoFacturados><Divida>15234.5678</Divida>"
                               "<PorFacturar>2310.4000</PorFacturar><Actualizado>2026-12-16T10:20:30</Actualizado>";
    const QByteArray charts = chartRow("Todos", "Paletes", "412") + chartRow("Todos", "Granel", "233")
        + chartRow("Todos", "Contentor", "118") + chartRow("Todos", "Blocos de granito", "96")
        + chartRow("Todos", "Cisterna", "41") + chartRow("Todos", "Outros", "12")
        + chartRow("Dias30", "Paletes", "31") + chartRow("Dias30", "Granel", "14")
        + chartRow("Dias30", "Contentor", "7") + chartRow("Dias30", "Blocos de granito", "5")
        + chartRow("Dias30", "Cisterna", "0") + chartRow("Peso30", "Paletes", "412000,5")
        + chartRow("Peso30", "Granel", "378210") + chartRow("Peso30", "Contentor", "96400,25")
        + chartRow("Peso30", "Blocos de granito", "135600");
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
           "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\">"
           "<soap:Body><MobResponse><MobResult><Sumario><Resumo>42</Resumo>"
        + figures + "</Sumario><Graficos>" + charts + "</Graficos></MobResult></MobResponse></soap:Body></soap:Envelope>";
}

// Answers every request with the summary, once the request has fully arrived.
void serveSummary(QTcpServer& server)
{
    QObject::connect(&server, &QTcpServer::newConnection, &server, [&server] {
        QTcpSocket* socket = server.nextPendingConnection();
        auto* request = new QByteArray;
        QObject::connect(socket, &QTcpSocket::disconnected, socket, [socket, request] {
            delete request;
            socket->deleteLater();
        });
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket, request] {
            *request += socket->readAll();
            const qsizetype end = request->indexOf("\r\n\r\n");
            if (end < 0)
                return;
            const qsizetype field = request->toLower().indexOf("content-length:");
            const qsizetype length = field < 0 ? 0 : request->mid(field + 15, 12).split('\r').front().trimmed().toLongLong();
            if (request->size() < end + 4 + length)
                return;
            const QByteArray body = summaryReply();
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/xml; charset=utf-8\r\nConnection: close\r\nContent-Length: "
                          + QByteArray::number(body.size()) + "\r\n\r\n" + body);
            socket->disconnectFromHost();
        });
    });
}

struct Steps {
    double averageMs = 0;
    double p95Ms = 0;
    double worstMs = 0;
    int count = 0;
};

Steps summed(std::vector<qint64> times)
{
    Steps result;
    if (times.empty())
        return result;
    std::sort(times.begin(), times.end());
    double total = 0;
    for (const qint64 time : times)
        total += double(time);
    result.count = int(times.size());
    result.averageMs = total / result.count / 1e6;
    result.p95Ms = double(times[times.size() * 95 / 100]) / 1e6;
    result.worstMs = double(times.back()) / 1e6;
    return result;
}

Steps scrollByWheel(QScrollArea& scroll, int rounds)
{
    QScrollBar* bar = scroll.verticalScrollBar();
    QWidget* viewport = scroll.viewport();
    const QPointF where(viewport->width() / 2.0, viewport->height() / 2.0);
    std::vector<qint64> times;
    QElapsedTimer clock;
    // One notch of a mouse wheel, 120 eighths of a degree, down or up; false
    // when the page did not move.
    const auto step = [&](int notch) {
        const int before = bar->value();
        clock.start();
        QWheelEvent wheel(where, viewport->mapToGlobal(where), QPoint(), QPoint(0, notch), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(viewport, &wheel);
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        times.push_back(clock.nsecsElapsed());
        return bar->value() != before;
    };
    bar->setValue(0);
    // The window's first paint comes when it is shown, not when it is scrolled.
    QCoreApplication::processEvents();
    for (int round = 0; round < rounds; ++round) {
        while (bar->value() < bar->maximum() && step(-120)) {
        }
        while (bar->value() > bar->minimum() && step(120)) {
        }
    }
    return summed(std::move(times));
}

// Painting the whole page at once, at the top.
Steps paintWhole(QWidget& page, QScrollArea& scroll)
{
    scroll.verticalScrollBar()->setValue(0);
    QCoreApplication::processEvents();
    std::vector<qint64> times;
    QElapsedTimer clock;
    for (int i = 0; i < 20; ++i) {
        clock.start();
        page.grab();
        times.push_back(clock.nsecsElapsed());
    }
    return summed(std::move(times));
}

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    Theme::apply(application);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;

    QTcpServer server;
    if (!server.listen(QHostAddress::LocalHost))
        return 1;
    serveSummary(server);
    ApiEndpoint::current().set(QUrl(QStringLiteral("http://127.0.0.1:%1/service.asmx").arg(server.serverPort())));
    const StringMap session{{"Sessao", "6f1c2d3e-4a5b-4c6d-8e7f-0123456789ab"},
                            {"Name", "Transportes Ribeiro & Filhos, Lda"},
                            {"Level", "7"},
                            {"Lingua", "PT"}};

    std::printf("%-10s %10s %7s %11s %11s %11s %15s\n", "page", "content", "steps", "avg ms", "p95 ms", "max ms",
                "whole page ms");
    double worst = 0;
    for (const QSize size : {QSize(1194, 834), QSize(480, 834)}) {
        SummaryPage page(session, [] {}, [](int) {});
        page.resize(size);
        page.show();
        QElapsedTimer limit;
        limit.start();
        while (page.isLoading() && limit.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        auto* scroll = page.findChild<QScrollArea*>(QStringLiteral("summary-scroll"));
        if (page.isLoading() || !scroll || !scroll->isVisible() || !scroll->widget()) {
            std::printf("%dx%d: the summary was not shown\n", size.width(), size.height());
            return 1;
        }
        QCoreApplication::processEvents();
        const Steps steps = scrollByWheel(*scroll, rounds);
        const Steps whole = paintWhole(page, *scroll);
        std::printf("%-10s %10d %7d %11.2f %11.2f %11.2f %15.2f\n",
                    qPrintable(QStringLiteral("%1x%2").arg(size.width()).arg(size.height())),
                    scroll->widget()->height(), steps.count, steps.averageMs, steps.p95Ms, steps.worstMs,
                    whole.averageMs);
        worst = std::max(worst, steps.worstMs);
    }
    std::printf("worst dashboard scroll step: %.2f ms\n", worst);
    return 0;
}
