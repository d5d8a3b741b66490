// Times the transport history without the network: reading a reply of N rows,
// handing them to the list model (status labels and search texts), showing the
// table and the cards, and one filter keystroke (filtering and the repaint).
// Then the real history page reads the same reply from a loopback server on
// another thread, and the longest pause of the GUI thread is measured, with the
// process's memory before, while and after the list is shown.
// Usage: history_bench [rows...]   (default 5000 20000 50000)

#include "service/api_endpoint.h"
#include "service/soap_client.h"
#include "transports/transport_pages.h"
#include "transports/transport_card_delegate.h"
#include "transports/transport_cell_delegate.h"
#include "transports/transport_list_model.h"

#include "bench_loop.h"
#include "gui_pause.h"
#include "reply_server.h"
#include "scroll_frames.h"
#include "traced_application.h"

#include <QApplication>
#include <QFile>
#include <QThreadPool>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QTableView>
#include <algorithm>
#include <cstdio>

namespace {

QByteArray historyReply(int rows)
{
    static const char* const towns[] = {"Porto", "Marco de Canaveses", "Vigo", "Salamanca", "Lisboa", "Aveiro"};
    static const char* const states[][2] = {{"F", "REALIZADO"}, {"C", "EM CURSO"}, {"A", "CONFIRMADO"}, {"X", "ANULADO"}};
    QByteArray inner;
    inner.reserve(rows * 900);
    for (int i = 0; i < rows; ++i) {
        const QByteArray number = QByteArray::number(24000 + i);
        const QByteArray day = QDate(2026, 1, 1).addDays(i % 365).toString(Qt::ISODate).toUtf8();
        const auto& state = states[i % 4];
        inner += "<Agenda>" + number + "</Agenda><Estado>" + state[0] + "</Estado><Estado_Descricao>" + state[1]
                 + "</Estado_Descricao><Tipo_Carga>GR</Tipo_Carga><Tipo_Carga_Descricao>Blocos de granito"
                   "</Tipo_Carga_Descricao><Quantidade>27,1 t</Quantidade><Quantidade_Origem>27100</Quantidade_Origem>"
                   "<Nome_Origem>Granitos Norte — Pedreira " + number + "</Nome_Origem><Pais_Origem>PT</Pais_Origem>"
                   "<Cidade_Origem>" + towns[i % 6] + "</Cidade_Origem><Morada_Origem>Rua da Pedreira 1</Morada_Origem>"
                   "<Data_Origem>" + day + "</Data_Origem><Nome_Destino>Obra " + number + "</Nome_Destino>"
                   "<Pais_Destino>ES</Pais_Destino><Cidade_Destino>" + towns[(i + 3) % 6] + "</Cidade_Destino>"
                   "<Data_Destino>" + day + "</Data_Destino><Chave>45-XR-12</Chave><Reboque>L-098415</Reboque>"
                   "<Reboque2></Reboque2><Guia_Remessa>CMR " + number + "</Guia_Remessa><Guia_Transporte>GT 26/"
                 + number + "</Guia_Transporte><Preco>850,00</Preco><Documento_Cliente>0</Documento_Cliente>";
    }
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\">"
           "<soap:Body><MobResponse><MobResult>" + inner + "</MobResult></MobResponse></soap:Body></soap:Envelope>";
}

// Typing "pedreira 24" into the real page's search field, one key event at a
// time: the longest GUI pause from a key until the list is filtered and the
// page painted.
double longestKeystrokePause(TransportHistoryPage& page)
{
    auto* field = page.findChild<QLineEdit*>(QStringLiteral("history-search"));
    auto* model = qobject_cast<TransportListModel*>(page.findChild<QTableView*>()->model());
    if (!field || !model)
        return -1;
    field->setFocus();
    GuiPause pause;
    double longest = 0;
    for (const QChar letter : QStringLiteral("pedreira 24")) {
        pause.start();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(letter));
        QApplication::sendEvent(field, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(letter));
        QApplication::sendEvent(field, &release);
        BenchLoop::runUntil([&] { return !model->isFiltering(); });
        page.repaint();
        // What the key set off later (a card list lays itself out in
        // batches), until the next key of someone typing fast.
        BenchLoop::spinFor(120);
        longest = std::max(longest, pause.stop());
    }
    // Clearing the field brings every row back.
    pause.start();
    field->clear();
    BenchLoop::runUntil([&] { return !model->isFiltering(); });
    BenchLoop::spinFor(500);
    longest = std::max(longest, pause.stop());
    BenchLoop::settle();
    return longest;
}

// The real history page, at the default window size, reading `size` rows from
// a loopback server: the longest GUI pause of a read, and memory figures.
void timePageReads(const QList<int>& sizes)
{
    using namespace BenchLoop;
    ReplyServer server;
    ApiEndpoint::current().set(QUrl(QStringLiteral("http://127.0.0.1:%1/service.asmx").arg(server.port())));
    const StringMap session{{"Sessao", "11111111-2222-3333-4444-555555555555"}, {"Level", "7"}, {"Lingua", "PT"}};
    for (const int size : sizes) {
        server.setReply(historyReply(size));
        settle();
        const double before = residentMiB();
        auto page = std::make_unique<TransportHistoryPage>(session, [] {}, false, QString(), [](const auto&) {});
        page->resize(1194, 834);
        page->show();
        // The first read warms up the connection and the fonts.
        runUntil([&] { return !page->isLoading(); });
        settle();
        const double longest = longestReadPause(*page, [&] { page->reload(); });
        const double shown = residentMiB();
        const double typingTable = longestKeystrokePause(*page);
        // A phone's width: the page shows its card list instead of the table.
        page->resize(480, 834);
        settle();
        const double typingCards = longestKeystrokePause(*page);
        const double leaving = pauseLeaving([&] { page.reset(); });
        const double after = residentMiB();
        std::printf("longest GUI pause reading %d rows: %.1f ms\n", size, longest);
        std::printf("  longest GUI pause typing a filter, %d rows: %.1f ms with the table, %.1f ms with the cards\n", size,
                    typingTable, typingCards);
        std::printf("  memory: %.1f MiB before, %.1f MiB with the list shown, %.1f MiB after leaving it (longest pause %.1f ms)\n", before,
                    shown, after, leaving);
    }
}

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    TracedApplication application(argc, argv);
    QList<int> sizes;
    for (int i = 1; i < argc; ++i)
        sizes << QString::fromLocal8Bit(argv[i]).toInt();
    if (sizes.isEmpty())
        sizes = {5000, 20000, 50000};
    if (qEnvironmentVariableIsSet("VARDENO_BENCH_PAGE_ONLY")) {
        timePageReads(sizes);
        return 0;
    }

    std::printf("%-6s %10s %8s %8s %9s %9s %9s %13s %13s %14s %14s %14s\n", "rows", "bytes", "read ms", "rows ms", "model ms",
                "table ms", "cards ms", "key avg ms", "key max ms", "scroll avg ms", "scroll p95 ms", "scroll max ms");
    for (const int size : sizes) {
        HttpResponse response;
        response.status = 200;
        response.headers = {{"Content-Type", "text/xml; charset=utf-8"}};
        response.body = historyReply(size);

        QElapsedTimer clock;
        clock.start();
        const XmlDocument document = CustomerSoap::readReply(response, CustomerSoap::nilGuid);
        const qint64 readMs = clock.restart();
        std::vector<StringMap> rows = CustomerSoap::rows(document, QStringLiteral("Agenda"));
        const qint64 rowsMs = clock.restart();
        if (rows.size() != std::size_t(size))
            return 1;

        TransportListModel model(false);
        model.setRows(std::move(rows), QStringLiteral("PT"));
        const qint64 modelMs = clock.restart();

        QTableView table;
        table.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        table.verticalHeader()->setDefaultSectionSize(TransportCellDelegate::rowHeight);
        table.setItemDelegate(new TransportCellDelegate(&model, &table));
        table.resize(1000, 600);
        table.show();
        clock.restart();
        table.setModel(&model);
        table.grab();
        const qint64 tableMs = clock.restart();

        QListView cards;
        cards.setLayoutMode(QListView::Batched);
        cards.setItemDelegate(new TransportCardDelegate(&model, &cards));
        cards.resize(420, 700);
        cards.show();
        clock.restart();
        cards.setModel(&model);
        cards.setModelColumn(model.columnOf(TransportListModel::Column::transport));
        cards.grab();
        const qint64 cardsMs = clock.restart();

        // Typing "pedreira 24" into the search field, one keystroke at a time,
        // each ending with the filtered table repainted: the longest the GUI
        // thread is held during each keystroke (a long list filters elsewhere).
        const QString typed = QStringLiteral("pedreira 24");
        double total = 0;
        double worst = 0;
        GuiPause keystroke;
        for (qsizetype length = 1; length <= typed.size(); ++length) {
            keystroke.start();
            model.setFilter({typed.left(length), QString(), QString(), QString(), std::nullopt});
            BenchLoop::runUntil([&] { return !model.isFiltering(); });
            table.repaint();
            const double held = keystroke.stop();
            total += held;
            worst = std::max(worst, held);
        }
        model.setFilter({QString(), QString(), QString(), QString(), std::nullopt});
        BenchLoop::runUntil([&] { return !model.isFiltering(); });
        const ScrollFrames scrolling = timeScrolling(&table, &table, TransportCellDelegate::rowHeight);
        std::printf("%-6d %10lld %8lld %8lld %9lld %9lld %9lld %13.2f %13.2f %14.2f %14.2f %14.2f\n", size,
                    static_cast<long long>(response.body.size()), static_cast<long long>(readMs),
                    static_cast<long long>(rowsMs), static_cast<long long>(modelMs), static_cast<long long>(tableMs),
                    static_cast<long long>(cardsMs), total / double(typed.size()), worst, scrolling.averageMs, scrolling.p95Ms, scrolling.worstMs);
    }
    timePageReads(sizes);
    return 0;
}
