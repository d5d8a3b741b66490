// Nothing on screen is cut without a sign: texts and figures either show whole
// or end in "…" with the whole text in a tooltip, wrapped texts get the height
// their lines need, and rows of buttons wrap instead of widening the page. The
// checks run in the longest languages and at the widths people use, with long
// values (a 20-digit figure, 123 456 789,99 €).

#include "finance/finance_cell_delegate.h"
#include "finance/finance_grid.h"
#include "requests/combined_price_card_delegate.h"
#include "requests/combined_price_list.h"
#include "requests/combined_price_model.h"
#include "requests/confirmed_history_page.h"
#include "requests/customer_requests.h"
#include "service/transport_service.h"
#include "shell/client_menu.h"
#include "shell/login.h"
#include "shell/menu_entry_button.h"
#include "simulated_platform.h"
#include "soap_fixtures.h"
#include "transports/pie_painter.h"
#include "transports/summary_page.h"
#include "transports/transport_detail_page.h"
#include "transports/transport_pages.h"
#include "wait_for.h"
#include "widgets/eliding_header.h"
#include "widgets/figure_label.h"

#include <QHelpEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListView>
#include <QProxyStyle>
#include <QRegularExpression>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleFactory>
#include <QStyleOptionHeader>
#include <QTableView>
#include <QTest>
#include <QToolTip>

namespace {

const QChar ellipsis(0x2026);

// Records every header label the style is asked to draw: the text handed to
// it and the rectangle it has for that text.
class HeaderLabelRecorder : public QProxyStyle {
public:
    struct Drawn {
        QString text;
        QRect rect;
        QFontMetrics metrics;
    };
    QList<Drawn> drawn;

    HeaderLabelRecorder() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override
    {
        if (element == CE_HeaderLabel) {
            if (const auto* header = qstyleoption_cast<const QStyleOptionHeader*>(option))
                const_cast<HeaderLabelRecorder*>(this)->drawn.append({header->text, header->rect, header->fontMetrics});
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }
};

// The tooltip a widget shows when the mouse rests at a point of it.
QString toolTipAt(QWidget* widget, QPoint point)
{
    QToolTip::hideText();
    QHelpEvent help(QEvent::ToolTip, point, widget->mapToGlobal(point));
    QApplication::sendEvent(widget, &help);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

QByteArray summaryReply()
{
    // The longest figures the platform may send: a 20-digit count and amounts in the hundreds of millions.
    return soapReply("<Sumario><Resumo>42</Resumo><Transportes>12345678901234567890</Transportes>"
                     "<Proximos>5</Proximos><Rascunhos>2</Rascunhos><Pendentes>3</Pendentes><Aceites>4</Aceites>"
                     "<Realizados>6</Realizados><NaoFacturados>1</NaoFacturados><Divida>123456789.99</Divida>"
                     "<PorFacturar>-123456789.99</PorFacturar></Sumario><Graficos></Graficos>");
}

QByteArray detailReply()
{
    return soapReply("<Agenda>4711</Agenda><Estado>C</Estado><Tipo_Carga_Descricao>Granito</Tipo_Carga_Descricao>"
                     "<Nome_Origem>Pedreira Norte</Nome_Origem><Pais_Origem>PT</Pais_Origem>"
                     "<Cidade_Origem>Vila Pouca de Aguiar</Cidade_Origem><Data_Origem>2024-05-02</Data_Origem>"
                     "<Nome_Destino>Armazem Sul</Nome_Destino><Pais_Destino>ES</Pais_Destino>"
                     "<Cidade_Destino>Madrid</Cidade_Destino><Data_Destino>2024-05-03</Data_Destino>"
                     "<Guia_Remessa>12345678901234567890</Guia_Remessa><Documento_Cliente>1532</Documento_Cliente>");
}

QByteArray filesReply()
{
    return soapReply("<Ficheiro>1</Ficheiro><Nome_Ficheiro>CMR.pdf</Nome_Ficheiro>"
                     "<URL>https://files.example/File/1.pdf</URL><Ficheiro>2</Ficheiro><Nome_Ficheiro>Guia.pdf"
                     "</Nome_Ficheiro><URL>https://files.example/File/2.pdf</URL>");
}

StringMap levelSeven(const QString& lingua)
{
    return StringMap{{"Sessao", "11111111-2222-3333-4444-555555555555"}, {"Level", "7"}, {"Lingua", lingua}};
}

} // namespace

class TestTextFit : public QObject {
    Q_OBJECT

    std::unique_ptr<SimulatedPlatform> world;

    StringMap signedIn(const QString& lingua)
    {
        StringMap session = Test::waitFor(TransportService::login(QStringLiteral("ana.lopes@granitos-norte.example"),
                                                                  QStringLiteral("demo-7")));
        session.set(QStringLiteral("Lingua"), lingua);
        return session;
    }

private slots:
    // One simulator for the whole run: starting one per row costs more than the checks.
    void initTestCase()
    {
        world = std::make_unique<SimulatedPlatform>();
        QVERIFY(world->started);
    }
    void init() { ApiEndpoint::current().set(world->simulator.url(QStringLiteral("/service.asmx"))); }
    void cleanup() { QToolTip::hideText(); }
    void cleanupTestCase() { world.reset(); }

    // The sign-in form gets its whole column: a remembered e-mail address shows
    // whole, and the failure message gets all its lines.
    void signInFormHasItsWidth_data()
    {
        QTest::addColumn<QString>("lingua");
        QTest::addColumn<int>("width");
        for (const char* lingua : {"de-DE", "es-ES", "ca-ES", "sv-SE", "gl-ES", "nb-NO"}) {
            for (int width : {1194, 480})
                QTest::addRow("%s %d", lingua, width) << QString::fromLatin1(lingua) << width;
        }
    }
    void signInFormHasItsWidth()
    {
        QFETCH(QString, lingua);
        QFETCH(int, width);
        const QString email = QStringLiteral("ana.lopes.contabilidade@granitos-norte.example");
        world->fixture.preferences->setString(QStringLiteral("user"), email);
        Login login({[](const StringMap&) -> QCoro::Task<> { co_return; }, {}, {}, {}}, false, lingua);
        login.resize(width, 834);
        login.show();
        QTRY_VERIFY(login.startupFinished());
        login.findChild<QLineEdit*>(QStringLiteral("login-password"))->setText(QStringLiteral("not the password"));
        QTest::mouseClick(login.findChild<QPushButton*>(QStringLiteral("login-submit")), Qt::LeftButton);
        QTRY_VERIFY(!login.errorText().isEmpty());
        QTRY_VERIFY(!login.isBusy());

        auto* column = login.findChild<QWidget*>(QStringLiteral("login-column"));
        QCOMPARE(column->width(), Login::columnWidth);
        auto* user = login.findChild<QLineEdit*>(QStringLiteral("login-user"));
        QCOMPARE(user->text(), email);
        // Room for the address beside the person icon, the padding and the frame.
        QVERIFY2(user->width() - 64 >= user->fontMetrics().horizontalAdvance(email),
                 qPrintable(QStringLiteral("field %1 wide").arg(user->width())));
        auto* error = login.findChild<QLabel*>(QStringLiteral("login-error"));
        QVERIFY(error->isVisible());
        QVERIFY2(error->height() >= error->heightForWidth(error->width()),
                 qPrintable(QStringLiteral("%1 px for %2 px of lines").arg(error->height()).arg(error->heightForWidth(error->width()))));
        QVERIFY(error->geometry().bottom() < login.findChild<QPushButton*>(QStringLiteral("login-submit"))->geometry().top());
    }

    // Table titles are whole, or end in "…" with the whole title in the
    // tooltip; where the page has the room, no horizontal scroll bar appears.
    void tableHeadersShowTheirTitles_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("lingua");
        QTest::addColumn<int>("width");
        for (const char* page : {"history", "confirmed", "combined"}) {
            for (const char* lingua : {"FR", "DE", "FI", "GA", "PT"}) {
                // The page beside the side menu at the default window size, and just wide enough for a table.
                for (int width : {934, 800})
                    QTest::addRow("%s %s %d", page, lingua, width) << page << lingua << width;
            }
        }
    }
    void tableHeadersShowTheirTitles()
    {
        QFETCH(QString, page);
        QFETCH(QString, lingua);
        QFETCH(int, width);
        const StringMap session = signedIn(lingua);
        std::unique_ptr<QWidget> shown;
        std::function<bool()> loading;
        if (page == QLatin1String("history")) {
            auto* history = new TransportHistoryPage(session, {}, false, QString(), {});
            loading = [history] { return history->isLoading(); };
            shown.reset(history);
        } else if (page == QLatin1String("confirmed")) {
            auto* confirmed = new ConfirmedHistoryPage(session, {}, {});
            loading = [confirmed] { return confirmed->requests()->isLoading(); };
            shown.reset(confirmed);
        } else {
            auto* combined = new CombinedPriceList(session, {});
            loading = [combined] { return combined->isLoading(); };
            shown.reset(combined);
        }
        shown->resize(width, 834);
        shown->show();
        QTRY_VERIFY_WITH_TIMEOUT(!loading(), 10000);
        auto* table = shown->findChild<QTableView*>();
        QTRY_VERIFY(table->isVisible());
        QVERIFY(table->model()->rowCount() > 0);
        auto* header = qobject_cast<ElidingHeader*>(table->horizontalHeader());
        QVERIFY(header);

        HeaderLabelRecorder recorder;
        header->setStyle(&recorder);
        table->grab();
        int checked = 0;
        for (const auto& drawn : std::as_const(recorder.drawn)) {
            const int section = header->logicalIndexAt(drawn.rect.center());
            const QString title = table->model()->headerData(section, Qt::Horizontal).toString();
            if (title.isEmpty())
                continue;
            ++checked;
            QVERIFY2(drawn.metrics.horizontalAdvance(drawn.text) <= drawn.rect.width(),
                     qPrintable(QStringLiteral("\"%1\" in %2 px").arg(drawn.text).arg(drawn.rect.width())));
            if (drawn.text != title) {
                QVERIFY2(drawn.text.endsWith(ellipsis), qPrintable(drawn.text + QStringLiteral(" for ") + title));
                QVERIFY(header->isElided(section));
                const QPoint inside(header->sectionViewportPosition(section) + header->sectionSize(section) / 2,
                                    header->height() / 2);
                QCOMPARE(toolTipAt(header->viewport(), inside), title);
            }
        }
        QVERIFY(checked >= 4);
        if (width == 934 && page == QLatin1String("combined"))
            QCOMPARE(table->horizontalScrollBar()->maximum(), 0);
        header->setStyle(nullptr);
    }

    // Every menu entry shows its whole label, on more lines where the menu is narrow.
    void menuEntriesShowTheirWholeLabels_data()
    {
        QTest::addColumn<QString>("lingua");
        QTest::addColumn<bool>("dark");
        for (const char* lingua : {"PT", "BR", "ES", "GL", "CA", "EU", "FR", "IT", "DE", "GB", "US", "NL", "GA", "SV",
                                   "DA", "FI", "NB"}) {
            QTest::addRow("%s side menu", lingua) << QString::fromLatin1(lingua) << true;
            QTest::addRow("%s full-page menu", lingua) << QString::fromLatin1(lingua) << false;
        }
    }
    void menuEntriesShowTheirWholeLabels()
    {
        QFETCH(QString, lingua);
        QFETCH(bool, dark);
        ClientMenu menu(lingua, 1, {}, {}, dark);
        // The side menu has its own width; the full-page menu fills the narrowest window.
        menu.resize(dark ? ClientMenu::darkWidth : 480, 1400);
        menu.show();
        QVERIFY(QTest::qWaitForWindowExposed(&menu));
        const auto entries = menu.findChildren<QPushButton*>();
        QVERIFY(entries.size() >= 12);
        for (QPushButton* button : entries) {
            auto* entry = qobject_cast<MenuEntryButton*>(button);
            QVERIFY2(entry, qPrintable(button->objectName()));
            const QStringList lines = entry->shownLines();
            const auto withoutSpaces = [](QString text) { return text.remove(QLatin1Char(' ')); };
            QCOMPARE(withoutSpaces(lines.join(QString())), withoutSpaces(entry->text()));
            for (const QString& line : lines) {
                QVERIFY2(QFontMetricsF(entry->font()).horizontalAdvance(line) <= entry->textRoom(entry->width()),
                         qPrintable(line));
            }
            QVERIFY2(entry->height() >= entry->heightForWidth(entry->width()), qPrintable(entry->text()));
        }
    }

    // A dashboard figure shows whole, in a smaller font if need be, or ends
    // in "…" with the whole figure in its tooltip.
    void dashboardFiguresAreNeverCut_data()
    {
        QTest::addColumn<QString>("lingua");
        QTest::addColumn<int>("width");
        for (const char* lingua : {"PT", "DE", "GB"}) {
            for (int width : {480, 640, 934})
                QTest::addRow("%s %d", lingua, width) << QString::fromLatin1(lingua) << width;
        }
    }
    void dashboardFiguresAreNeverCut()
    {
        QFETCH(QString, lingua);
        QFETCH(int, width);
        // A server of its own, answering with figures made to measure.
        ScriptedHttpServer server;
        // Each connection closes after its answer: none is left for a later row's server on the same port.
        server.setKeepAlive(false);
        ApiEndpoint::current().set(server.url());
        server.enqueueXml(summaryReply());
        SummaryPage page(levelSeven(lingua), {}, {});
        page.resize(width, 834);
        page.show();
        QTRY_VERIFY(!page.isLoading());
        const auto figures = page.findChildren<FigureLabel*>();
        QCOMPARE(figures.size(), 9);
        for (FigureLabel* figure : figures) {
            const FigureFit fit = figure->shown();
            QVERIFY2(QFontMetricsF(fit.font).horizontalAdvance(fit.shown) <= figure->contentsRect().width(),
                     qPrintable(fit.shown));
            if (fit.shown == figure->text()) {
                QVERIFY(!fit.elided);
                QVERIFY(figure->toolTip().isEmpty());
            } else {
                QVERIFY2(fit.elided && fit.shown.endsWith(ellipsis), qPrintable(fit.shown));
                QCOMPARE(figure->toolTip(), figure->text());
            }
            // An amount keeps its currency sign and every digit at every width tested.
            if (figure->objectName() == QLatin1String("summary-value-Divida"))
                QCOMPARE(fit.shown, figure->text());
        }
    }

    // The chart's centre total is drawn whole inside the disc, or with "…" and a tooltip.
    void chartTotalIsNeverClipped_data()
    {
        QTest::addColumn<QString>("total");
        QTest::addColumn<bool>("whole");
        QTest::newRow("2,800,000 kg") << QStringLiteral("2 800 000,000") << true;
        QTest::newRow("123 456 789,99") << QStringLiteral("123 456 789,99") << true;
        QTest::newRow("20 digits") << QStringLiteral("12 345 678 901 234 567 890,000") << false;
    }
    void chartTotalIsNeverClipped()
    {
        QFETCH(QString, total);
        QFETCH(bool, whole);
        PiePainter pie({2800000.0}, total);
        pie.show();
        const FigureFit fit = pie.shownCentre();
        QVERIFY2(QFontMetricsF(fit.font).horizontalAdvance(fit.shown) <= PiePainter::centreWidth, qPrintable(fit.shown));
        QVERIFY(PiePainter::centreWidth < PiePainter::discDiameter);
        QCOMPARE(fit.shown == total, whole);
        if (whole) {
            QVERIFY(pie.toolTip().isEmpty());
        } else {
            QVERIFY(fit.shown.endsWith(ellipsis));
            QCOMPARE(toolTipAt(&pie, QPoint(PiePainter::side / 2, PiePainter::side / 2)), total);
        }
    }

    // A finance amount is one line: never broken at a group separator.
    void financeAmountsStayOnOneLine_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("narrowest window") << 480;
        QTest::newRow("beside the side menu") << 934;
    }
    void financeAmountsStayOnOneLine()
    {
        QFETCH(int, width);
        FinanceGrid grid({});
        grid.resize(width, 400);
        grid.show();
        std::vector<StringMap> rows{{{"Empresa", "A"},
                                     {"Documento", "12345678901234567890"},
                                     {"Data_Vencimento", "2024-03-01"},
                                     {"Data_Documento", "2024-03-01"},
                                     {"Descricao", "Fatura"},
                                     {"Valor_Total", "123456789.01"},
                                     {"Valor_Divida", "-2345678.99"},
                                     {"Subtotal", "123456789.99"}}};
        grid.setRows(std::move(rows), true, QStringLiteral("PT"));
        auto* view = grid.findChild<QTableView*>(QStringLiteral("finance-table"));
        const QAbstractItemModel* model = view->model();
        int amounts = 0;
        for (int column = 0; column < model->columnCount(); ++column) {
            const QModelIndex index = model->index(0, column);
            const QString text = index.data().toString();
            // The three amounts, whatever the grouping and decimal signs.
            const QString digits = QString(text).remove(QRegularExpression(QStringLiteral("[^0-9]")));
            if (view->isColumnHidden(column) || !QRegularExpression(QStringLiteral("^(12345678901|234567899|12345678999)$")).match(digits).hasMatch())
                continue;
            ++amounts;
            const QStringList lines = FinanceCellDelegate::shownLines(view->font(), view->visualRect(index), index);
            QCOMPARE(lines.size(), 1);
            if (lines.first() != text) {
                QVERIFY2(lines.first().endsWith(ellipsis), qPrintable(lines.first()));
                QCOMPARE(index.data(Qt::ToolTipRole).toString(), text);
            }
        }
        QCOMPARE(amounts, 3);
    }

    // An agreed price on a narrow card is drawn whole: its column is measured as the text is drawn.
    void agreedPriceCardsShowWholePrices_data()
    {
        QTest::addColumn<QString>("lingua");
        QTest::addColumn<int>("width");
        for (const char* lingua : {"PT", "DE", "FR"}) {
            for (int width : {480, 360})
                QTest::addRow("%s %d", lingua, width) << QString::fromLatin1(lingua) << width;
        }
    }
    void agreedPriceCardsShowWholePrices()
    {
        QFETCH(QString, lingua);
        QFETCH(int, width);
        CombinedPriceList list(signedIn(lingua), {});
        list.resize(width, 834);
        list.show();
        QTRY_VERIFY_WITH_TIMEOUT(!list.isLoading(), 10000);
        auto* cards = list.findChild<QListView*>(QStringLiteral("combined-results"));
        QTRY_VERIFY(cards->isVisible());
        const CombinedPriceModel* prices = list.prices();
        QVERIFY(prices->rowCount() > 0);
        QFont bold = cards->font();
        bold.setBold(true);
        for (int row = 0; row < prices->rowCount(); ++row) {
            const QModelIndex index = prices->index(row, cards->modelColumn());
            const CombinedPrice& price = prices->price(row);
            const QRect column = CombinedPriceCardDelegate::priceColumn(cards->visualRect(index), cards->font(), price);
            QVERIFY2(QFontMetricsF(bold).horizontalAdvance(price.price()) <= column.width(), qPrintable(price.price()));
            QVERIFY(column.left() >= cards->visualRect(index).left());
        }
    }

    // The detail's buttons wrap under each other when they do not fit one line,
    // and no card is wider than the page.
    void detailButtonsWrap_data()
    {
        QTest::addColumn<QString>("lingua");
        QTest::addColumn<int>("width");
        for (const char* lingua : {"DE", "EU", "FI", "GA"}) {
            // The narrowest window, and a page narrower still (a narrow part of a wider layout).
            for (int width : {934, 480, 360})
                QTest::addRow("%s %d", lingua, width) << QString::fromLatin1(lingua) << width;
        }
    }
    void detailButtonsWrap()
    {
        QFETCH(QString, lingua);
        QFETCH(int, width);
        ScriptedHttpServer server;
        // Each connection closes after its answer: none is left for a later row's server on the same port.
        server.setKeepAlive(false);
        ApiEndpoint::current().set(server.url());
        server.enqueueXml(detailReply());
        server.enqueueXml(filesReply());
        TransportDetailPage page(levelSeven(lingua), QStringLiteral("4711"), {});
        page.resize(width, 834);
        page.show();
        QTRY_COMPARE(int(server.requests().size()), 2);
        QTRY_VERIFY(page.findChild<QPushButton*>(QStringLiteral("transport-attachments")));
        auto* invoice = page.findChild<QPushButton*>(QStringLiteral("transport-invoice"));
        auto* files = page.findChild<QPushButton*>(QStringLiteral("transport-attachments"));
        QVERIFY(invoice && files);
        QTest::qWait(20);
        auto* row = page.findChild<QWidget*>(QStringLiteral("transport-actions"));
        const QMargins margins = row->layout()->contentsMargins();
        const int oneLineWidth = invoice->sizeHint().width() + row->layout()->spacing() + files->sizeHint().width();
        const bool oneLine = oneLineWidth <= row->width() - margins.left() - margins.right();
        QCOMPARE(invoice->y() == files->y(), oneLine);
        // The Basque and Irish buttons need more than a 360-unit page has: the case the wrapping is for.
        if (width == 360 && (lingua == QLatin1String("EU") || lingua == QLatin1String("GA")))
            QVERIFY(!oneLine);
        for (QPushButton* button : {invoice, files})
            QVERIFY2(button->geometry().right() < row->width(), qPrintable(button->text()));
        auto* scroll = page.findChild<QScrollArea*>();
        QVERIFY(scroll);
        QCOMPARE(scroll->horizontalScrollBar()->maximum(), 0);
        for (const char* card : {"transport-summary", "transport-origin", "transport-figures"}) {
            auto* widget = page.findChild<QWidget*>(QString::fromLatin1(card));
            QVERIFY2(widget->mapTo(scroll->viewport(), QPoint(widget->width(), 0)).x() <= scroll->viewport()->width(),
                     card);
        }
    }
};

QTEST_MAIN(TestTextFit)
#include "test_text_fit.moc"
