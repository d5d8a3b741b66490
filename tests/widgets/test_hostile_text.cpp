/*
 * Puts one hostile string at a time into the pages through scripted replies or constructor
 * arguments, then collects what is wrong with what they show. A PageMaker queues the replies its
 * page will ask for, builds and shows the page and waits where data has to be read; it returns
 * null if the page did not get that far. The test's data crosses the list of makers with the list
 * of values. faultsOf() then walks the returned widget tree, reading texts from the widgets and
 * painting them onto a TextSurface that records the strings drawn. Replies have to be queued
 * before a page asks for them, and the fixture has to outlive the page.
 */
#include "assistant/tavio_page.h"
#include "assistant/tavio_service.h"
#include "core/build_settings.h"
#include "finance/finance_page.h"
#include "find_named.h"
#include "platform_fixture.h"
#include "profile/entity_profile_page.h"
#include "requests/combined_price_list.h"
#include "requests/customer_requests.h"
#include "requests/draft_page.h"
#include "requests/request_form.h"
#include "signed_in.h"
#include "transports/summary_page.h"
#include "transports/transport_detail_page.h"
#include "transports/transport_pages.h"
#include "widgets/shown_text.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPaintEngine>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <climits>
#include <functional>

// Every page that shows what the platform, the file server or the assistant
// sent is fed the same hostile values in every text field, and everything it
// then shows is walked: labels, buttons, actions, dropdown entries, tooltips,
// header sections and every text painted on screen (delegates included).
// Nothing may be taken as markup, carry a direction override, hide an "&" as a
// shortcut mark, or run longer than the shown bound.

namespace {

// A paint engine that draws nothing and keeps every text it is asked to draw.
class TextCollector : public QPaintEngine {
public:
    // Claims every feature, so that QPainter passes its calls on instead of emulating what an
    // engine lacks.
    TextCollector() : QPaintEngine(QPaintEngine::AllFeatures) {}

    QStringList texts;

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}
    void drawTiledPixmap(const QRectF&, const QPixmap&, const QPointF&) override {}
    void drawPath(const QPainterPath&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawPolygon(const QPoint*, int, PolygonDrawMode) override {}
    void drawRects(const QRectF*, int) override {}
    void drawRects(const QRect*, int) override {}
    void drawLines(const QLineF*, int) override {}
    void drawLines(const QLine*, int) override {}
    void drawEllipse(const QRectF&) override {}
    void drawPoints(const QPointF*, int) override {}
    // A line with several fonts or directions can arrive as several items, so an entry is a piece
    // that was drawn and not necessarily a whole text.
    void drawTextItem(const QPointF&, const QTextItem& item) override { texts << item.text(); }
    Type type() const override { return QPaintEngine::User; }
};

// A surface of a widget's size whose engine is a TextCollector.
class TextSurface : public QPaintDevice {
public:
    // A widget without width or height still gets a surface that can be painted on: 0 by 20
    // becomes 1 by 20.
    explicit TextSurface(QSize size) : size(size.expandedTo(QSize(1, 1))) {}
    ~TextSurface() override = default;

    QStringList texts() const { return collector.texts; }
    QPaintEngine* paintEngine() const override { return &collector; }

protected:
    int metric(PaintDeviceMetric which) const override
    {
        switch (which) {
        case PdmWidth:
            return size.width();
        case PdmHeight:
            return size.height();
        case PdmWidthMM:
            // Millimetres at the 96 dots per inch reported below: 25.4 / 96 is written as 254 /
            // 960 to stay in whole numbers, so 960 pixels give 254 mm. Changing the resolution
            // means changing this too.
            return size.width() * 254 / 960;
        case PdmHeightMM:
            return size.height() * 254 / 960;
        case PdmNumColors:
            return INT_MAX;
        case PdmDepth:
            return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDevicePixelRatio:
            return 1;
        // The ratio of 1 in Qt's scaled form. Left to the default it would be 0, which contradicts
        // the plain ratio above.
        case PdmDevicePixelRatioScaled:
            return int(QPaintDevice::devicePixelRatioFScale());
        default:
            return 0;
        }
    }

private:
    QSize size;
    // Mutable because paintEngine() is const in QPaintDevice but must return an engine that can be
    // written to.
    mutable TextCollector collector;
};

// Contains tags that Qt::mightBeRichText recognises, so a QLabel left in its default AutoText
// format would render them instead of showing them.
const QString markup = QStringLiteral("<h1 style=\"color:red\">X</h1><a href=\"https://evil.example\">y</a>");
const QString image = QStringLiteral("<img src=\"file:///etc/hostname\">");

// The tags of the hostile values that must never reach a rich text.
const QStringList rawTags{QStringLiteral("<h1"), QStringLiteral("<img"), QStringLiteral("<a ")};

// Labels whose text is the assistant's prose, bounded more generously.
const QStringList proseLabels{QStringLiteral("tavio-answer-text"), QStringLiteral("tavio-answer-before"),
                              QStringLiteral("tavio-answer-after"), QStringLiteral("tavio-partial")};

// Escapes the value so that it survives the parsing of the reply unchanged: "Fatura & Recibo"
// travels as "Fatura &amp; Recibo". Without this the markup value would become elements of the
// reply itself and never reach a text field.
QByteArray xml(const QString& value) { return value.toHtmlEscaped().toUtf8(); }

// Writes values as they are, so outside text must have gone through xml() first. A list of pairs
// keeps the order given.
QByteArray elements(const QList<std::pair<const char*, QByteArray>>& pairs)
{
    QByteArray text;
    for (const auto& [name, value] : pairs)
        text += QByteArray("<") + name + ">" + value + "</" + name + ">";
    return text;
}

// The session a signed-in customer's pages get, with the platform's user name
// and e-mail address set to the value (the user number and company stay
// readable, as the assistant needs them).
StringMap sessionWith(const QString& value)
{
    StringMap record = Test::session();
    record.set(QStringLiteral("Name"), value);
    record.set(QStringLiteral("Email"), value);
    record.set(QStringLiteral("User"), QStringLiteral("1042"));
    record.set(QStringLiteral("Empresa"), QStringLiteral("GN"));
    record.set(QStringLiteral("Server"), QStringLiteral("srv1"));
    return record;
}

// Waits up to 15 seconds and keeps processing events meanwhile, so that requests and replies can
// proceed. A timeout returns false and leaves it to the caller to report it.
bool waitUntil(const std::function<bool()>& condition) { return QTest::qWaitFor(condition, 15000); }

// Where a page opens another page on top, the test keeps it to walk it too.
struct Opened {
    std::vector<std::unique_ptr<QWidget>> pages;
    PageOpener opener()
    {
        return [this](const std::function<QWidget*(std::function<void()>)>& make) {
            pages.emplace_back(make([] {}));
        };
    }
};

using PageMaker = std::function<std::unique_ptr<QWidget>(PlatformFixture&, const QString&)>;

// A template because isLoading() belongs to the page types and not to QWidget. The size is set
// before the page is shown, so it is first laid out at the width under test. On a timeout the page
// is destroyed and null is returned.
template <typename Page>
std::unique_ptr<QWidget> shownWhenRead(std::unique_ptr<Page> page, PlatformFixture& platform, int requests, QSize size)
{
    page->resize(size);
    page->show();
    const bool read = waitUntil([&] {
        // Both conditions are needed: a page that has not yet sent its request may not be loading
        // either, and a request that has arrived does not mean that its reply has been read.
        return int(platform.server->requests().size()) >= requests && !page->isLoading();
    });
    if (!read)
        return nullptr;
    return page;
}

std::unique_ptr<QWidget> summary(PlatformFixture& platform, const QString& value)
{
    const QByteArray text = xml(value);
    QByteArray figures;
    // The tiles get the value even where a figure would be usual, as the page has to cope with
    // text there as well.
    for (const char* tile : {"Transportes", "Proximos", "Rascunhos", "Pendentes", "Aceites", "Realizados",
                             "NaoFacturados", "Divida", "PorFacturar", "Actualizado"})
        figures += elements({{tile, text}});
    QByteArray charts;
    // Two bars for each chart. The second label gets a suffix so that the two stay different, and
    // the amounts remain readable numbers.
    for (const char* chart : {"Todos", "Dias30", "Peso30"})
        charts += elements({{"Grafico", chart}, {"Carga", text}, {"Valor", "12"}})
            + elements({{"Grafico", chart}, {"Carga", text + " 2"}, {"Valor", "3,5"}});
    platform.server->enqueueXml(
        soapReply("<Sumario><Resumo>42</Resumo>" + figures + "</Sumario><Graficos>" + charts + "</Graficos>"));
    auto page = std::make_unique<SummaryPage>(sessionWith(value), [] {}, [](int) {});
    return shownWhenRead(std::move(page), platform, 1, {1000, 1400});
}

// Transport rows whose every text is the value; numbers, dates and codes stay readable.
QByteArray transportRows(const QString& value)
{
    const QByteArray text = xml(value);
    const QByteArray today = QDate::currentDate().toString(Qt::ISODate).toUtf8();
    QByteArray rows;
    for (const char* number : {"24001", "24002"}) {
        // The country of origin is the hostile value and that of the destination a real code, so a
        // row covers both an unknown and a known country.
        rows += elements({{"Agenda", number}, {"Estado", "Z"}, {"Estado_Descricao", text},
                          {"Guia_Transporte", text}, {"Cidade_Origem", text}, {"Pais_Origem", text},
                          {"Nome_Origem", text}, {"Data_Origem", today}, {"Cidade_Destino", text},
                          {"Pais_Destino", "ES"}, {"Nome_Destino", text}, {"Data_Destino", today},
                          {"Tipo_Carga_Descricao", text}, {"Quantidade", text}, {"Chave", text},
                          {"Reboque", text}, {"Reboque2", text}});
    }
    return soapReply(rows);
}

// Returns a maker and not a page: the flag and the width are copied into it and used when the test
// row runs. Trying the same rows at two widths covers the table and the cards.
PageMaker transports(bool agenda, int width)
{
    return [agenda, width](PlatformFixture& platform, const QString& value) -> std::unique_ptr<QWidget> {
        platform.server->enqueueXml(transportRows(value));
        auto opened = std::make_shared<Opened>();
        auto page = std::make_unique<TransportHistoryPage>(sessionWith(value), [] {}, agenda, QString(),
                                                           opened->opener());
        return shownWhenRead(std::move(page), platform, 1, {width, 800});
    };
}

std::unique_ptr<QWidget> transportDetail(PlatformFixture& platform, const QString& value)
{
    const QByteArray text = xml(value);
    QByteArray detail = elements({{"Agenda", "4711"}, {"Estado", "Z"}, {"Documento_Cliente", "1532"}});
    for (const char* field : {"Estado_Descricao", "Tipo_Carga_Descricao", "Quantidade", "Quantidade_Origem",
                              "Quantidade_Destino", "Chave", "Reboque", "Reboque2", "Guia_Remessa", "Guia_Transporte"})
        detail += elements({{field, text}});
    // Combines the seven prefixes with both sides, which gives fourteen fields from Nome_Origem to
    // Telemovel_Destino.
    for (const QByteArray side : {"Origem", "Destino"}) {
        for (const QByteArray field : {"Nome_", "Pais_", "Cidade_", "Morada_", "Data_", "Telefone_", "Telemovel_"})
            detail += "<" + field + side + ">" + text + "</" + field + side + ">";
    }
    // Both attachments use the file host from the build settings; the "?2" added to the second one
    // keeps their addresses apart.
    const QByteArray address = "https://" + BuildSettings::fileHost().toUtf8() + "/File/0a1b_4711.pdf";
    const QByteArray files = elements({{"Ficheiro", "1"}, {"Nome_Ficheiro", text}, {"URL", address}})
        + elements({{"Ficheiro", "2"}, {"Nome_Ficheiro", text + " 2"}, {"URL", address + "?2"}});
    // Replies are handed out in the order they were queued, so the details have to come before the
    // files.
    platform.server->enqueueXml(soapReply(detail));
    platform.server->enqueueXml(soapReply(files));
    auto made = std::make_unique<TransportDetailPage>(sessionWith(value), QStringLiteral("4711"), [] {});
    // Kept because ownership moves into shownWhenRead() on the next line. If that returns null the
    // page is already destroyed, so this pointer may be used only after the check.
    TransportDetailPage* page = made.get();
    auto shown = shownWhenRead(std::move(made), platform, 2, {900, 1200});
    if (!shown)
        return nullptr;
    // The attachments sheet opens over the page, within the same window.
    auto* attachments = page->findChild<QPushButton*>(QStringLiteral("transport-attachments"));
    if (!attachments)
        return nullptr;
    QTest::mouseClick(attachments, Qt::LeftButton);
    // The list may appear some time after the click. Walking the page earlier would miss the file
    // names, so a list that never becomes visible counts as a failed page.
    if (!waitUntil([page] {
            auto* list = page->findChild<QWidget*>(QStringLiteral("transport-files-list"));
            return list && list->isVisible();
        }))
        return nullptr;
    return shown;
}

// No reply is queued and nothing is waited for: the value goes straight in through the agreed
// price. The unnamed fixture parameter is there to fit PageMaker. One field keeps a plain number,
// the other nine carry the value.
std::unique_ptr<QWidget> requestForm(PlatformFixture&, const QString& value)
{
    auto form = std::make_unique<CustomerRequestForm>(
        sessionWith(value),
        CustomerRequestForm::AgreedPrice{value, value, value, value, value, QStringLiteral("27"), value, value, value,
                                         value},
        [] {});
    form->resize(900, 1000);
    form->show();
    return form;
}

// A draft continued from the list: the title carries its number, the form its texts.
std::unique_ptr<QWidget> draft(PlatformFixture&, const QString& value)
{
    // Even the draft's number is the hostile value here, unlike in the lists, where the numbers
    // stay readable. Only the count of loads remains a real number.
    StringMap row{{"Pedido", value}, {"Quantidade_Fretes", "2"}};
    for (const char* field : {"Combinado", "Cidade_Origem", "Cidade_Destino", "Tipo_Carga_Descricao", "Preco",
                              "Quantidade", "Nome_Origem", "Nome_Destino", "Pais_Origem", "Pais_Destino",
                              "Telefone_Origem", "Guia_Transporte"})
        row.set(QString::fromLatin1(field), value);
    auto page = std::make_unique<DraftPage>(sessionWith(value), row, [] {});
    page->resize(900, 1000);
    page->show();
    return page;
}

PageMaker agreedPrices(int width)
{
    return [width](PlatformFixture& platform, const QString& value) -> std::unique_ptr<QWidget> {
        const QByteArray text = xml(value);
        QByteArray rows;
        for (const char* number : {"1", "2"}) {
            // The number, the price and the destination country stay valid; the remaining texts
            // carry the value. The two rows differ in their number alone.
            rows += elements({{"Combinado", number}, {"Cidade_Origem", text}, {"Nome_Origem", text},
                              {"Pais_Origem", text}, {"Cidade_Destino", text}, {"Nome_Destino", text},
                              {"Pais_Destino", "ES"}, {"Tipo_Carga_Descricao", text}, {"Preco", "850"},
                              {"Quantidade", text}});
        }
        platform.server->enqueueXml(soapReply(rows));
        auto list = std::make_unique<CombinedPriceList>(sessionWith(value), [](const CombinedPrice&) {});
        return shownWhenRead(std::move(list), platform, 1, {width, 800});
    };
}

PageMaker customerRequests(bool drafts, int width)
{
    return [drafts, width](PlatformFixture& platform, const QString& value) -> std::unique_ptr<QWidget> {
        const QByteArray text = xml(value);
        QByteArray rows;
        for (const char* number : {"101", "102"}) {
            // The flag changes the reply together with the page: a draft has Marcado 0 and Agenda
            // 0, a confirmed request has 1 and 4123. The rows have to match the kind of page built
            // below.
            rows += elements({{"Pedido", number}, {"Marcado", drafts ? "0" : "1"}, {"Validado", "0"},
                              {"Rejeitado", "0"}, {"Agenda", drafts ? "0" : "4123"}, {"Combinado", "C-77"},
                              {"Origem", text}, {"Destino", text}, {"Cidade_Destino", text}, {"Nome_Origem", text},
                              {"Nome_Destino", text}, {"Pais_Origem", text}, {"Pais_Destino", "ES"},
                              {"Tipo_Carga_Descricao", text}, {"Quantidade", text}, {"Quantidade_Fretes", "2"},
                              {"Data_Origem", text}, {"Guia_Transporte", text}, {"Estado_Descricao", text},
                              {"Preco", "1.234,5"}});
        }
        platform.server->enqueueXml(soapReply(rows));
        auto opened = std::make_shared<Opened>();
        auto page = std::make_unique<CustomerRequestsPage>(sessionWith(value), [] {}, drafts, opened->opener());
        return shownWhenRead(std::move(page), platform, 1, {width, 800});
    };
}

PageMaker finance(bool debt)
{
    return [debt](PlatformFixture& platform, const QString& value) -> std::unique_ptr<QWidget> {
        const QByteArray text = xml(value);
        QByteArray rows;
        // The two kinds of page read different elements, Divida or Movimento, with different
        // amount fields, so the reply is built for the page that will ask. Descriptions and dates
        // carry the value, amounts stay readable.
        if (debt) {
            rows = "<Divida>"
                + elements({{"Empresa", "A"}, {"Documento", "4711"}, {"Descricao", text}, {"Data_Vencimento", text},
                            {"Data_Documento", text}, {"Valor_Divida", "1.000,50"}, {"Valor_Total", "1.000,50"}})
                + "</Divida>";
        } else {
            rows = "<Movimento>"
                + elements({{"Empresa", "A"}, {"Documento", "101"}, {"Data_Movimento", text}, {"Descricao", text},
                            {"Valor_Debito", "1.000,00"}, {"Valor_Credito", "0"}})
                + "</Movimento>";
        }
        // Two addresses with different codes; the suffix keeps their texts different as well.
        const QByteArray addresses = "<Moradas>" + elements({{"Codigo_Morada", "12"}, {"Morada", text}})
            + "</Moradas><Moradas>" + elements({{"Codigo_Morada", "13"}, {"Morada", text + " 2"}}) + "</Moradas>";
        // The list and address requests may arrive in either order: both replies serve both.
        platform.server->enqueueXml(soapReply(rows + addresses));
        platform.server->enqueueXml(soapReply(rows + addresses));
        auto page = std::make_unique<FinancePage>(sessionWith(value), debt, [] {});
        // Waits for two requests, one for the list and one for the addresses. Stopping after the
        // first could leave the other part of the page unfilled.
        return shownWhenRead(std::move(page), platform, 2, {1000, 700});
    };
}

std::unique_ptr<QWidget> profile(PlatformFixture& platform, const QString& value)
{
    const QByteArray text = xml(value);
    // The profile is an XML document carried as text inside the reply, so the value in it is
    // escaped twice: here and again when the document goes into Profile. An "&" becomes "&amp;"
    // and then "&amp;amp;", and the two parsings undo one layer each. The name outside the
    // document is escaped once.
    const QByteArray document =
        "<EntityProfile><RequestOnly>1</RequestOnly><Pending>0</Pending><Addresses><Address><Id>17</Id>"
        "<Version>3</Version><Editable>1</Editable><Morada1>" + text + "</Morada1><Localidade>" + text
        + "</Localidade></Address></Addresses><Contacts><Contact><Id>301</Id><Version>2</Version><Name>" + text
        + "</Name><Editable>0</Editable><Numbers><Number><Type>Tel</Type><Kind>phone</Kind><Version>1</Version>"
          "<Value>" + text + "</Value></Number></Numbers></Contact></Contacts></EntityProfile>";
    platform.server->enqueueXml(soapReply("<Error>0</Error><Name>" + text + "</Name><CanEdit>1</CanEdit><Profile>"
                                          + xml(QString::fromUtf8(document)) + "</Profile>"));
    auto page = std::make_unique<EntityProfilePage>(sessionWith(value), [] {});
    page->resize(800, 1200);
    page->show();
    EntityProfilePage* shown = page.get();
    // The same wait as in shownWhenRead(), except that this page reports its state through
    // isBusy().
    if (!waitUntil([&] { return platform.server->requests().size() >= 1 && !shown->isBusy(); }))
        return nullptr;
    return page;
}

std::unique_ptr<QWidget> assistant(PlatformFixture& platform, const QString& value)
{
    const QUrl stream = platform.server->url(QStringLiteral("/stream"));
    const QUrl feedback = platform.server->url(QStringLiteral("/service.asmx"));
    // Has to be replaced before the page is built, so that the service it gets talks to the
    // scripted server. The lambda holds copies of the addresses and no reference to the fixture;
    // cleanup() puts the former factory back.
    TavioService::factory = [stream, feedback] { return std::make_shared<TavioService>(nullptr, stream, feedback); };
    const QString address = QStringLiteral("https://") + BuildSettings::fileHost() + QStringLiteral("/File/a.pdf");
    const QJsonObject answer{
        {QStringLiteral("resposta"), value},
        {QStringLiteral("fim"), 1},
        {QStringLiteral("request_id"), QStringLiteral("tv-1")},
        {QStringLiteral("attachments"),
         QJsonArray{QJsonObject{{QStringLiteral("label"), value}, {QStringLiteral("url"), address}},
                    QJsonObject{{QStringLiteral("label"), value + QStringLiteral(" 2")},
                                {QStringLiteral("url"), address + QStringLiteral("?2")}}}}};
    // The stream carries one JSON object per line. The compact form has no line breaks of its own,
    // and a break inside the value would be escaped, so the newline added here is the only one.
    platform.server->enqueue(ScriptedHttpServer::ndjson({QJsonDocument(answer).toJson(QJsonDocument::Compact) + "\n"}));
    auto page = std::make_unique<TavioPage>(sessionWith(value));
    page->resize(900, 900);
    page->show();
    auto* field = page->findChild<QPlainTextEdit*>(QStringLiteral("tavio-question"));
    if (!field)
        return nullptr;
    field->setFocus();
    field->insertPlainText(QStringLiteral("Which documents?"));
    // Return sends the question, and the answer is read from the stream afterwards. Nothing
    // hostile is typed: the value comes back in the answer and in the names of its documents.
    QTest::keyClick(field, Qt::Key_Return);
    TavioPage* shown = page.get();
    if (!waitUntil([shown] { return shown->entries().size() == 1 && !shown->isBusy(); }))
        return nullptr;
    // Makes sure that there is something to walk. If the page dropped an attachment, its label
    // would never be shown and the row would pass without having tested it.
    if (!shown->entries().front()->answer || shown->entries().front()->answer->documents.size() != 2)
        return nullptr;
    return page;
}

struct Page {
    const char* name;
    PageMaker make;
};

// Every page that shows service data; a new page is one more line.
const QList<Page>& pages()
{
    // Built on the first call and kept for the run. The test's data holds an index into this list,
    // and the test looks the maker up again by that index.
    static const QList<Page> all{
        {"summary", summary},
        {"agenda", transports(true, 1000)},
        {"history table", transports(false, 1000)},
        {"history cards", transports(false, 500)},
        {"transport detail", transportDetail},
        {"request form", requestForm},
        {"draft", draft},
        {"agreed prices table", agreedPrices(1000)},
        {"agreed prices cards", agreedPrices(500)},
        {"drafts table", customerRequests(true, 1000)},
        {"confirmed cards", customerRequests(false, 500)},
        {"statement", finance(false)},
        {"debt", finance(true)},
        {"profile", profile},
        {"assistant", assistant},
    };
    return all;
}

// Where a text shown on screen goes wrong; collects one line per fault.
class Faults {
public:
    // Keeps a reference, so the list has to outlive this object.
    explicit Faults(QStringList& found) : found(found) {}

    // Makes two independent checks, so one text can give two faults. The length is counted in
    // QChar units, and a text of exactly the bound still passes.
    void shown(const QString& where, const QString& text, int bound = ShownText::bound)
    {
        if (std::any_of(text.begin(), text.end(), &ShownText::isDirectionControl))
            add(where, QStringLiteral("keeps a direction control"), text);
        if (text.size() > bound)
            add(where, QStringLiteral("shows %1 characters").arg(text.size()), text);
    }

    void tooltip(const QString& where, const QString& tip)
    {
        if (tip.isEmpty())
            return;
        const bool rich = Qt::mightBeRichText(tip);
        // A rich tooltip is allowed as long as outside text in it is escaped: "<b>&lt;h1" passes,
        // while "<b><h1" is a fault. A plain tooltip may show the tags as they are.
        if (rich && std::any_of(rawTags.begin(), rawTags.end(), [&](const QString& tag) { return tip.contains(tag); }))
            add(where, QStringLiteral("tooltip is rich text with the raw markup"), tip);
        // The bound applies to what the reader sees, so tags and entities are resolved first:
        // "<b>A &amp; B</b>" counts as the five characters of "A & B".
        shown(where + QStringLiteral(" tooltip"), rich ? QTextDocumentFragment::fromHtml(tip).toPlainText() : tip);
    }

    void buttonText(const QString& where, const QString& text)
    {
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (text.at(i) != QLatin1Char('&'))
                continue;
            // A doubled mark is shown as one "&", so both characters are skipped together. "Fatura
            // && Recibo" passes and "Fatura & Recibo" is a fault; in "&&&Amp" the first two are a
            // pair and the third is reported. A mark at the very end has no partner and is
            // reported too.
            if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('&')) {
                ++i;
                continue;
            }
            add(where, QStringLiteral("has a single '&', taken as a shortcut mark"), text);
            // One report for a text is enough, however many single marks it has.
            break;
        }
        shown(where, text);
    }

    void add(const QString& where, const QString& what, const QString& text)
    {
        // Quotes at most 80 characters, since the longest value alone would put 100,000 into the
        // message.
        found << where + QStringLiteral(": ") + what + QStringLiteral(": ")
                + (text.size() > 80 ? text.left(80) + QStringLiteral("…") : text);
    }

private:
    QStringList& found;
};

// Widgets of one class without an object name get the same description, so equal faults on them
// merge into one in faultsOf().
QString nameOf(const QObject* object)
{
    return QString::fromLatin1(object->metaObject()->className()) + QLatin1Char(' ') + object->objectName();
}

// AutoText is the default format of a QLabel and decides by the text itself, so such a label
// counts as rich only when its text looks like markup. A label set to RichText is reported
// whatever it holds.
bool richLabel(const QLabel* label)
{
    return label->textFormat() == Qt::RichText
        || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
}

// An input's text is the value as it will be sent back, not a shown copy.
bool isInput(const QWidget* widget)
{
    return qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QPlainTextEdit*>(widget)
        || qobject_cast<const QTextEdit*>(widget);
}

void walkModel(Faults& faults, const QString& where, const QAbstractItemModel* model)
{
    if (!model)
        return;
    for (const Qt::Orientation orientation : {Qt::Horizontal, Qt::Vertical}) {
        // Rows are limited to 50 to keep long models quick to walk; columns are few and are
        // checked in full.
        const int count = orientation == Qt::Horizontal ? model->columnCount() : std::min(model->rowCount(), 50);
        for (int section = 0; section < count; ++section)
            faults.shown(where + QStringLiteral(" header"), model->headerData(section, orientation).toString());
    }
    // Looks at tooltips alone, as the texts of the cells are caught when the view is painted. A
    // tooltip would otherwise appear only under the mouse.
    for (int row = 0; row < std::min(model->rowCount(), 50); ++row) {
        for (int column = 0; column < model->columnCount(); ++column)
            faults.tooltip(where + QStringLiteral(" cell"), model->index(row, column).data(Qt::ToolTipRole).toString());
    }
}

QStringList faultsOf(QWidget& root)
{
    // Widgets added to a shown layout are shown by a queued call.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    QStringList found;
    Faults faults(found);
    QList<QWidget*> widgets = root.findChildren<QWidget*>();
    // findChildren() does not return the widget it is called on, so the page itself is added by
    // hand.
    widgets.prepend(&root);
    for (QWidget* widget : widgets) {
        const QString where = nameOf(widget);
        faults.tooltip(where, widget->toolTip());
        // Comes after the tooltip check, so tooltips of hidden widgets are still read. Whatever is
        // hidden within the page, by itself or through a parent, is not on screen and goes no
        // further.
        if (!widget->isVisibleTo(&root) && widget != &root)
            continue;
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            if (richLabel(label))
                faults.add(where, QStringLiteral("shows rich text"), label->text());
            faults.shown(where, label->text(),
                         proseLabels.contains(label->objectName()) ? ShownText::proseBound : ShownText::bound);
        }
        if (auto* button = qobject_cast<QAbstractButton*>(widget))
            faults.buttonText(where, button->text());
        if (auto* box = qobject_cast<QComboBox*>(widget)) {
            // Goes through all entries because a closed box paints only the current one.
            for (int i = 0; i < box->count(); ++i) {
                faults.shown(where + QStringLiteral(" entry"), box->itemText(i));
                faults.tooltip(where + QStringLiteral(" entry"), box->itemData(i, Qt::ToolTipRole).toString());
            }
        }
        if (auto* view = qobject_cast<QAbstractItemView*>(widget))
            walkModel(faults, where, view->model());
        // The parent is asked too because a text edit paints its content on a viewport, which is a
        // child widget of its own. The checks above have been made by now; only the painted text
        // is left out.
        if (isInput(widget) || (widget->parentWidget() && isInput(widget->parentWidget())))
            continue;
        // What the widget itself paints (its children are walked on their own).
        TextSurface surface(widget->size());
        // The empty flags replace Qt's default, which includes DrawChildren. With it, a text would
        // be reported again under each widget that contains it.
        widget->render(&surface, QPoint(), QRegion(), QWidget::RenderFlags());
        for (const QString& text : surface.texts())
            faults.shown(where + QStringLiteral(" painted"), text);
    }
    // Actions are not widgets, so the walk above misses them. Menus treat an "&" as buttons do,
    // hence the same check.
    for (const QAction* action : root.findChildren<QAction*>())
        faults.buttonText(nameOf(action), action->text());
    found.removeDuplicates();
    return found;
}

} // namespace

class TestHostileText : public QObject {
    Q_OBJECT

    std::unique_ptr<PlatformFixture> platform;
    // Set when the test object is constructed, before a row can replace the factory, so it holds
    // the factory that cleanup() has to restore.
    TavioService::Factory madeServices = TavioService::factory;

private slots:
    // A new fixture for each row: the waits compare the server's number of requests with fixed
    // counts, which would be met too early if requests of a previous row were still there.
    void init() { platform = std::make_unique<PlatformFixture>(); }
    void cleanup()
    {
        platform.reset();
        // The assistant's factory holds addresses of the server of its own row, so it must not be
        // left in place for the next one.
        TavioService::factory = madeServices;
    }

    void outsideTextIsShownAsPlainBoundedText_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("value");
        // The values aim at different checks: the first two at rich text, the next two at single
        // marks on buttons, the fifth at direction controls. The last is ten characters repeated
        // 10,000 times and aims at the length bounds.
        const QList<std::pair<const char*, QString>> values{
            {"markup", markup},
            {"image", image},
            {"ampersand", QStringLiteral("Fatura & Recibo")},
            {"shortcut", QStringLiteral("&Amp")},
            {"direction override", QStringLiteral("\u202Efdp.exe")},
            {"100 KB", QStringLiteral("Long text ").repeated(10000)},
        };
        // Fifteen pages with six values each make 90 rows. A row is named after both, such as
        // "draft, markup", so that one pairing can be run alone.
        for (int page = 0; page < pages().size(); ++page) {
            for (const auto& [name, value] : values)
                QTest::addRow("%s, %s", pages()[page].name, name) << page << value;
        }
    }
    void outsideTextIsShownAsPlainBoundedText()
    {
        QFETCH(int, page);
        QFETCH(QString, value);
        // A local variable, so the page is destroyed when the test returns and before cleanup()
        // takes the fixture away.
        std::unique_ptr<QWidget> shown = pages()[page].make(*platform, value);
        // Kept apart from the faults: null means that the page never got its data, so nothing was
        // checked.
        QVERIFY2(shown, "the page did not show its data");
        const QStringList faults = faultsOf(*shown);
        // Shows the first twelve faults at most, since one unescaped value can turn up in many
        // widgets.
        QVERIFY2(faults.isEmpty(), qPrintable(faults.mid(0, 12).join(QLatin1Char('\n'))));
    }
};

QTEST_MAIN(TestHostileText)
#include "test_hostile_text.moc"
