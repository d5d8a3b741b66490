// Times the finance lists end to end without the network: reading a reply of N
// rows, computing the running balances, and filling and painting the grid.
// Then the real statement and debt pages read the same replies from a loopback
// server on another thread, and the longest pause of the GUI thread is measured.
// Usage: finance_bench [rows...]   (default 1000 10000 50000)

#include "core/current_account_rows.h"
#include "finance/finance_grid.h"
#include "finance/finance_page.h"
#include "finance/finance_service.h"
#include "service/api_endpoint.h"
#include "service/soap_client.h"

#include "bench_loop.h"
#include "gui_pause.h"
#include "reply_server.h"
#include "scroll_frames.h"

#include "traced_application.h"

#include <QApplication>
#include <QTableView>
#include <QElapsedTimer>
#include <QFile>
#include <cstdio>

namespace {

// Builds a complete SOAP reply in memory with one element per row, in the debt or the statement
// shape. Document numbers count up from 100000, so they are unique within a reply.
QByteArray statementReply(int rows, bool debt)
{
    QByteArray inner;
    // Room for about 400 bytes a row up front, so that appending tens of thousands of rows does
    // not keep reallocating the buffer.
    inner.reserve(rows * 400);
    for (int i = 0; i < rows; ++i) {
        const QByteArray number = QByteArray::number(100000 + i);
        inner += debt ? "<Documento_Divida>" : "<Movimento>";
        inner += "<Empresa>GRN</Empresa><Documento>" + number + "</Documento><Sistema>0</Sistema><Anulado>0</Anulado>"
                 "<Descricao>Fatura " + number + " — transporte de blocos de granito</Descricao>";
        if (debt) {
            // The total has a thousands dot and a decimal comma, while the open amount varies by
            // row: row 1000 gives 3,25.
            inner += "<Data_Documento>2026-01-02T00:00:00</Data_Documento><Data_Vencimento>2026-02-01</Data_Vencimento>"
                     "<Valor_Total>1.234,56</Valor_Total><Valor_Divida>" + QByteArray::number(i % 997) + ",25</Valor_Divida>";
            inner += "</Documento_Divida>";
        } else {
            // Debit uses a decimal point and credit a decimal comma, so the amounts come in both
            // notations: row 1000 has debit 9.5 and credit 12,0001.
            inner += "<Data_Movimento>2026-01-02T00:00:00</Data_Movimento><Valor_Debito>" + QByteArray::number(i % 991)
                + ".5</Valor_Debito><Valor_Credito>" + QByteArray::number(i % 13) + ",0001</Valor_Credito>";
            inner += "</Movimento>";
        }
    }
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\">"
           "<soap:Body><MobResponse><MobResult>" + inner + "</MobResult></MobResponse></soap:Body></soap:Envelope>";
}

// Peak resident memory of the process in kB, or -1 when it cannot be read. VmHWM is a high-water
// mark that does not fall when memory is freed, so a small list timed after a large one still
// reports at least the large one's peak.
long residentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

// The real statement or debt page, at the default window size, reading `size`
// rows from a loopback server: the longest GUI pause of a read, and memory.
void timePageReads(const QList<int>& sizes)
{
    using namespace BenchLoop;
    ReplyServer server;
    // Set before a page is created, so that its reads go to the loopback server's port.
    ApiEndpoint::current().set(QUrl(QStringLiteral("http://127.0.0.1:%1/service.asmx").arg(server.port())));
    const StringMap session{{"Sessao", "11111111-2222-3333-4444-555555555555"}, {"Level", "7"}, {"Lingua", "PT"}};
    for (const bool debt : {false, true}) {
        for (const int size : sizes) {
            server.setReply(statementReply(size, debt));
            // Lets deletions and pool work left from the previous round finish, so they do not
            // count in the "before" figure.
            settle();
            const double before = residentMiB();
            // Held by pointer so that the page can be destroyed at a chosen moment, inside
            // pauseLeaving below.
            auto page = std::make_unique<FinancePage>(session, debt, [] {});
            page->resize(1194, 834);
            page->show();
            // The first read is waited out and not measured; longestReadPause then times three
            // reloads of the page already on show.
            runUntil([&] { return !page->isLoading(); });
            settle();
            const double longest = longestReadPause(*page, [&] { page->load(); });
            // A different row count is only reported here and the run goes on, whereas the table
            // in main stops with exit code 1.
            if (page->rows().size() != std::size_t(size))
                std::printf("  (the page shows %zu rows)\n", page->rows().size());
            const double shown = residentMiB();
            const double leaving = pauseLeaving([&] { page.reset(); });
            // Read after pauseLeaving has settled, so the delayed freeing of the list has had its
            // time.
            const double after = residentMiB();
            std::printf("longest GUI pause reading %d rows (%s): %.1f ms\n", size, debt ? "debt" : "statement", longest);
            std::printf("  memory: %.1f MiB before, %.1f MiB with the list shown, %.1f MiB after leaving it (longest pause %.1f ms)\n", before,
                        shown, after, leaving);
        }
    }
}

} // namespace

int main(int argc, char* argv[])
{
    // The grid is a real widget, painted offscreen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt picks its platform plugin while the application is constructed, so the variable above has
    // to be set first.
    TracedApplication application(argc, argv);
    QList<int> sizes;
    // An argument that is not a number becomes 0 and asks for a reply without rows.
    for (int i = 1; i < argc; ++i)
        sizes << QString::fromLocal8Bit(argv[i]).toInt();
    if (sizes.isEmpty())
        sizes = {1000, 10000, 50000};
    // Only the presence of the variable counts, not its value; it skips the table and times the
    // pages alone.
    if (qEnvironmentVariableIsSet("VARDENO_BENCH_PAGE_ONLY")) {
        timePageReads(sizes);
        return 0;
    }

    std::printf("%-10s %-6s %10s %9s %9s %11s %9s %12s %14s %14s %14s\n", "list", "rows", "bytes", "read ms", "rows ms",
                "balance ms", "grid ms", "peak RSS kB", "scroll avg ms", "scroll p95 ms", "scroll max ms");
    for (const bool debt : {false, true}) {
        for (const int size : sizes) {
            // The response is filled by hand before the clock starts, so neither building it nor
            // any network time enters the figures.
            HttpResponse response;
            response.status = 200;
            response.headers = {{"Content-Type", "text/xml; charset=utf-8"}};
            response.body = statementReply(size, debt);

            QElapsedTimer clock;
            clock.start();
            const XmlDocument document = CustomerSoap::readReply(response, CustomerSoap::nilGuid);
            // restart() returns the time so far and begins again from zero, so each stage is timed
            // on its own.
            const qint64 readMs = clock.restart();
            std::vector<StringMap> rows = CustomerSoap::rows(document, QStringLiteral("Empresa"));
            const qint64 rowsMs = clock.restart();
            // Debt rows pass through labelBalanceRows before their running balance is computed;
            // statement rows go straight to currentAccountRows. Both steps count as balance time.
            rows = debt ? debtRunningRows(FinanceService(StringMap{{"Level", "7"}}).labelBalanceRows(rows))
                        : currentAccountRows(rows);
            const qint64 balanceMs = clock.restart();
            // Checked after both parsing and balancing, so a row lost or added by either one ends
            // the run.
            if (rows.size() != std::size_t(size))
                return 1;

            // Filling the grid and painting what is in sight (only visible rows are drawn).
            FinanceGrid grid([](const StringMap&) {});
            grid.resize(1000, 700);
            grid.show();
            // Restarted here so that constructing and showing the empty grid stays out of the grid
            // time.
            clock.restart();
            grid.setRows(std::move(rows), debt, QStringLiteral("PT"));
            // grab() paints at once into a pixmap, so the painting falls inside the measured time
            // instead of waiting for the event loop.
            grid.grab();
            const qint64 gridMs = clock.elapsed();
            // Taken before the scrolling, which therefore adds nothing to this row's peak.
            const long peakKb = residentKb();
            const ScrollFrames scrolling = timeScrolling(grid.table(), &grid, FinanceGrid::rowHeight);

            std::printf("%-10s %-6d %10lld %9lld %9lld %11lld %9lld %12ld %14.2f %14.2f %14.2f\n", debt ? "debt" : "statement", size,
                        static_cast<long long>(response.body.size()), static_cast<long long>(readMs),
                        static_cast<long long>(rowsMs), static_cast<long long>(balanceMs),
                        static_cast<long long>(gridMs), peakKb, scrolling.averageMs, scrolling.p95Ms, scrolling.worstMs);
        }
    }
    // Runs last, so the pages' memory cannot raise the peaks printed in the table.
    timePageReads(sizes);
    return 0;
}
