// Times reading a large platform reply the way the app does (strict decoding,
// parsing, and `rows` into string maps) against pugixml's bare load_buffer of
// the same bytes, the parsing floor.
// Usage: soap_bench [rows...]   (default 20000 40000)

#include "service/charset_decoder.h"
#include "service/soap_client.h"

#include <QCoreApplication>
#include <QDate>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <pugixml.hpp>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double ms(Clock::duration duration) { return std::chrono::duration<double, std::milli>(duration).count(); }

// About 500 bytes a row, as the history rows come from the platform.
QByteArray reply(int rows)
{
    QByteArray inner;
    inner.reserve(std::size_t(rows) * 520);
    for (int i = 0; i < rows; ++i) {
        const QByteArray number = QByteArray::number(30000 + i);
        const QByteArray day = QDate(2026, 1, 1).addDays(i % 365).toString(Qt::ISODate).toUtf8();
        inner += "<Agenda>" + number + "</Agenda><Estado>F</Estado><Estado_Descricao>REALIZADO</Estado_Descricao>"
                 "<Tipo_Carga_Descricao>Blocos de granito</Tipo_Carga_Descricao><Quantidade>27,1 t</Quantidade>"
                 "<Nome_Origem>Granitos Norte — Pedreira " + number + "</Nome_Origem><Cidade_Origem>Marco de Canaveses"
                 "</Cidade_Origem><Data_Origem>" + day + "</Data_Origem><Nome_Destino>Obra " + number
                 + "</Nome_Destino><Cidade_Destino>Vigo</Cidade_Destino><Data_Destino>" + day
                 + "</Data_Destino><Chave>45-XR-12</Chave><Guia_Transporte>GT 26/" + number
                 + "</Guia_Transporte><Preco>850,00</Preco>";
    }
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\">"
           "<soap:Body><MobResponse xmlns=\"http://platform.vardeno.example/\"><MobResult>" + inner
        + "</MobResult></MobResponse></soap:Body></soap:Envelope>";
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i)
        sizes.push_back(std::atoi(argv[i]));
    if (sizes.empty())
        sizes = {20000, 40000};

    std::printf("| rows | bytes | pugixml load_buffer ms | app read + rows ms | ratio | UTF-8 check / parse / rows ms "
                "| load_buffer + a QString per text ms | app against that |\n"
                "|---|---|---|---|---|---|---|---|\n");
    for (int rows : sizes) {
        HttpResponse response;
        response.status = 200;
        response.headers = {{"Content-Type", "text/xml; charset=utf-8"}};
        response.body = reply(rows);
        std::vector<double> floor, stringsFloor, app, decode, parse, rowsTime;
        std::size_t found = 0;
        for (int run = 0; run < 7; ++run) {
            {
                // Where the time goes, each step's memory freed before the
                // timed read below, as the app frees a read's memory after it.
                const auto t0 = Clock::now();
                // The steps as readReply takes them: the bytes checked as UTF-8, then parsed.
                const auto text = CharsetDecoder::utf8(response.header("Content-Type"), response.body);
                const auto t1 = Clock::now();
                const auto tree = XmlDocument::parseUtf8(*text);
                const auto t2 = Clock::now();
                const auto list = CustomerSoap::rows(*tree, QStringLiteral("Agenda"));
                const auto t3 = Clock::now();
                decode.push_back(ms(t1 - t0));
                parse.push_back(ms(t2 - t1));
                rowsTime.push_back(ms(t3 - t2));
            }
            const auto start = Clock::now();
            pugi::xml_document document;
            document.load_buffer(response.body.constData(), std::size_t(response.body.size()));
            const auto parsed = Clock::now();
            const XmlDocument read = CustomerSoap::readReply(response, QStringLiteral("11111111-2222-3333-4444-555555555555"));
            // Kept until after the timing: the floor's document is freed after it too.
            const std::vector<StringMap> appRows = CustomerSoap::rows(read, QStringLiteral("Agenda"));
            const auto done = Clock::now();
            found = appRows.size();
            floor.push_back(ms(parsed - start));
            // The least any string map costs: each leaf's text made a QString, in one vector.
            const auto stringsStart = Clock::now();
            pugi::xml_document again;
            again.load_buffer(response.body.constData(), std::size_t(response.body.size()));
            std::vector<QString> texts;
            for (pugi::xml_node row = again.first_element_by_path("soap:Envelope/soap:Body/MobResponse/MobResult").first_child();
                 row; row = row.next_sibling())
                texts.push_back(QString::fromUtf8(row.child_value()));
            stringsFloor.push_back(ms(Clock::now() - stringsStart));
            app.push_back(ms(done - parsed));
        }
        if (found != std::size_t(rows))
            std::printf("unexpected row count %zu\n", found);
        std::printf("| %d | %.1f MB | %.1f | %.1f | %.2f | %.1f / %.1f / %.1f | %.1f | %.2f |\n", rows,
                    double(response.body.size()) / 1e6, median(floor), median(app), median(app) / median(floor),
                    median(decode), median(parse), median(rowsTime), median(stringsFloor),
                    median(app) / median(stringsFloor));
    }
    return 0;
}
