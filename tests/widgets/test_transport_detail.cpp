#include "core/build_settings.h"
#include "widgets/country_label.h"
#include "find_named.h"
#include "platform_fixture.h"
#include "transports/transport_detail_page.h"
#include "widgets/bottom_sheet.h"
#include "widgets/message_bar.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <QToolButton>

namespace {

using Elements = QList<QPair<QByteArray, QByteArray>>;

// Both messages are compared letter for letter with what the page shows, in the English that goes
// with the default GB session.
const QString readError = QStringLiteral("Unable to retrieve this transport. Please try again.");
const QString openError = QStringLiteral("Unable to open the document. Please try again.");

// The default is a session that gets everything: level 7 is the one for which the invoice button
// is expected, and GB gives the English texts that most checks compare with. Tests change one
// argument to leave that state.
StringMap session(const QString& level = QStringLiteral("7"), const QString& lingua = QStringLiteral("GB"))
{
    return StringMap{{"Sessao", "11111111-2222-3333-4444-555555555555"}, {"Level", level}, {"Lingua", lingua}};
}

// Writes the pairs one after another in the given order, without a root element; soapReply wraps
// the result. Names and values go in unescaped, so a value holding < or & would change the markup.
QByteArray xml(const Elements& elements)
{
    QByteArray text;
    for (const auto& [name, value] : elements)
        text += "<" + name + ">" + value + "</" + name + ">";
    return text;
}

// A transport row as the platform sends it; a value of "<absent>" leaves the element out.
QByteArray detailRow(const Elements& changes = {})
{
    // The values cover several display cases at once: Quantidade_Destino is present but empty, the
    // destination has no address or phone elements, there is a single trailer, and Pais_Origem is
    // lower case with spaces around it.
    Elements row{
        {"Agenda", "4711"}, {"Estado", "C"}, {"Estado_Descricao", "EM CURSO"},
        {"Tipo_Carga_Descricao", "Full load"}, {"Quantidade", "24 t"}, {"Quantidade_Origem", "24000 kg"},
        {"Quantidade_Destino", ""}, {"Nome_Origem", "Fabrica Norte"}, {"Pais_Origem", " pt "},
        {"Cidade_Origem", "Porto"}, {"Morada_Origem", "Rua Alta 1"}, {"Data_Origem", "2024-05-02T08:00:00"},
        {"Telefone_Origem", "220000000"}, {"Telemovel_Origem", "910000000"}, {"Nome_Destino", "Armazem Sul"},
        {"Pais_Destino", "ES"}, {"Cidade_Destino", "Madrid"}, {"Data_Destino", "2024-05-03"},
        {"Chave", "AA-00-BB"}, {"Reboque", "L-1234"}, {"Guia_Remessa", "CMR-9"}, {"Guia_Transporte", "GT-7"},
        {"Documento_Cliente", "1532"},
    };
    // A change overwrites the element of the same name in place, or is appended when the base row
    // has none. With {"Pais_Destino", "zz"} the ES of the base row becomes zz and the other
    // elements stay as they are.
    for (const auto& [name, value] : changes) {
        auto found = std::find_if(row.begin(), row.end(), [&](const auto& entry) { return entry.first == name; });
        if (found == row.end())
            row.append({name, value});
        else
            found->second = value;
    }
    // Runs after the changes are merged, so an element of the base row can be dropped by name. The
    // marker must not reach xml(), where it would be written out as an unclosed tag.
    row.removeIf([](const auto& entry) { return entry.second == "<absent>"; });
    return xml(row);
}

// The host comes from the build settings, so the address stays on the accepted file server
// whichever host the build is configured with.
QByteArray fileUrl(const QByteArray& name = "0a1b-2c3d_47111")
{
    return "https://" + BuildSettings::fileHost().toUtf8() + "/File/" + name + ".pdf";
}

// Gives the first count rows, so count must lie between 0 and 3. The rows differ on purpose: a
// named file on the file server, an unnamed one on another host, and a named one without an
// address. Tests refer to them by position, counted from 0.
QByteArray files(int count)
{
    const QList<Elements> rows{
        {{"Ficheiro", "1"}, {"Nome_Ficheiro", "Signed CMR 4711.pdf"}, {"URL", fileUrl()}},
        {{"Ficheiro", "2"}, {"URL", "https://elsewhere.example/File/0a1b_1.pdf"}},
        {{"Ficheiro", "3"}, {"Nome_Ficheiro", "No address"}},
    };
    QByteArray text;
    for (int i = 0; i < count; ++i)
        text += xml(rows[i]);
    return text;
}

// Only the print server varies between tests. The document number 1532 is looked for later in the
// address that is opened.
QByteArray printReply(const QByteArray& server)
{
    return soapReply("<Servidor>" + server + "</Servidor><Relatorio>FacturaCliente</Relatorio><Empresa>A</Empresa>"
                     "<Documento>1532</Documento><Tipo_Documento>FT</Tipo_Documento><Pais>PT</Pais><Sessao>S9</Sessao>");
}

} // namespace

// Qt Test runs the private slots as tests and takes the rows for a test from the slot with the
// same name plus _data. Helpers stay above that section, since a helper without parameters placed
// among the slots would be run as a test.
class TestTransportDetail : public QObject {
    Q_OBJECT

    std::unique_ptr<PlatformFixture> platform;
    // Raised by the callback handed to the page, which makes a click on the back button countable.
    int backs = 0;

    // Does not wait for any reply, so tests can look at the page while it is still reading. The
    // callback captures this, and the caller owns the page; held in a local variable, it is gone
    // before cleanup() drops the platform.
    std::unique_ptr<TransportDetailPage> open(const StringMap& record = session())
    {
        auto page = std::make_unique<TransportDetailPage>(record, QStringLiteral("4711"), [this] { ++backs; });
        page->resize(900, 800);
        page->show();
        return page;
    }

    // Opens the page with the given detail and attachment replies and waits for both reads.
    std::unique_ptr<TransportDetailPage> openRead(const QByteArray& detail = detailRow(), int attachments = 3,
                                                  const StringMap& record = session())
    {
        // Both replies are queued before the page exists, so they are ready whenever it starts to
        // read. Swapping the two lines would answer the detail request with the attachment rows.
        platform->server->enqueueXml(soapReply(detail));
        platform->server->enqueueXml(soapReply(files(attachments)));
        auto page = open(record);
        settle(*page, 2);
        return page;
    }

    // The number is the total since the test began: 2 after the first read, 4 after a second one.
    // Waiting for the count first matters, because isLoading() alone could already be false before
    // a new read has got under way.
    void settle(TransportDetailPage& page, int requests)
    {
        QTRY_COMPARE(platform->server->requests().size(), requests);
        QTRY_VERIFY(!page.isLoading());
    }

    // Searches for the whole Action element, tags included, so an action whose name merely begins
    // with the same text is not counted.
    int requestsFor(const QByteArray& action) const
    {
        int count = 0;
        for (const auto& request : platform->server->requests())
            count += request.body.contains("<Action>" + action + "</Action>") ? 1 : 0;
        return count;
    }

    template <typename T = QWidget>
    static T* find(QWidget& root, const QString& name)
    {
        return findNamed<T>(root, name);
    }

    // The label is used at once, so it has to exist. Tests that expect a widget to be missing call
    // findChild instead, which returns null.
    static QString text(QWidget& page, const QString& name) { return find<QLabel>(page, name)->text(); }

    // The message bar the user sees in the page's window, if any.
    static MessageBar* shownMessage(TransportDetailPage& page)
    {
        // The search starts at the window and not at the page, so that a bar placed over the sheet
        // is found too. When the page stands alone it is its own window.
        for (auto* bar : page.window()->findChildren<MessageBar*>()) {
            if (bar->isVisible())
                return bar;
        }
        return nullptr;
    }

    // Needs at least one attachment, as the button is not there for an empty list. The sheet is
    // looked up in the window because it covers all of it. The result is null if none was created,
    // so callers check it first.
    static BottomSheet* openSheet(TransportDetailPage& page)
    {
        QTest::mouseClick(find<QPushButton>(page, "transport-attachments"), Qt::LeftButton);
        auto* sheet = page.window()->findChild<BottomSheet*>("transport-files");
        if (sheet && !sheet->isVisible())
            qWarning("the sheet is hidden");
        return sheet;
    }

private slots:
    // Runs before every test and every data row, so requests, opened addresses and the back count
    // start from nothing each time.
    void init()
    {
        platform = std::make_unique<PlatformFixture>();
        backs = 0;
    }
    void cleanup() { platform.reset(); }

    void theDetailIsShownWithDashesForEmptyValues()
    {
        auto page = openRead();
        QCOMPARE(requestsFor("Trans.Client.Detail"), 1);
        QCOMPARE(requestsFor("Trans.Client.Files"), 1);
        // The first request must be the detail, which is the order that openRead() relies on when
        // it queues the replies.
        QVERIFY(platform->server->requests().constFirst().body.contains("<Action>Trans.Client.Detail</Action>"));
        for (const auto& request : platform->server->requests())
            QVERIFY(request.body.contains("<Agenda>4711</Agenda>"));

        QCOMPARE(text(*page, "transport-title"), QStringLiteral("Transport #4711"));
        QVERIFY(find(*page, "transport-content")->isVisible());
        QCOMPARE(text(*page, "transport-os"), QStringLiteral("4711"));
        QCOMPARE(text(*page, "transport-status-label"), QStringLiteral("Status"));
        QCOMPARE(text(*page, "transport-status"), QStringLiteral("In progress"));
        QCOMPARE(text(*page, "transport-cargo-label"), QStringLiteral("Cargo type"));
        QCOMPARE(text(*page, "transport-cargo"), QStringLiteral("Full load"));
        QCOMPARE(text(*page, "transport-quantity"), QStringLiteral("24 t"));
        QCOMPARE(text(*page, "transport-origin-weight"), QStringLiteral("24000 kg"));
        QCOMPARE(text(*page, "transport-arrival-weight-label"), QStringLiteral("Arrival weight"));
        // The element was sent empty here, whereas the second trailer below was not sent at all;
        // both end up as a dash.
        QCOMPARE(text(*page, "transport-arrival-weight"), QStringLiteral("—"));
        QCOMPARE(text(*page, "transport-trailer-1-label"), QStringLiteral("Trailers 1"));
        QCOMPARE(text(*page, "transport-trailer-1"), QStringLiteral("L-1234"));
        QCOMPARE(text(*page, "transport-trailer-2"), QStringLiteral("—"));
        QCOMPARE(text(*page, "transport-cmr-label"), QStringLiteral("CMR"));
        QCOMPARE(text(*page, "transport-cmr"), QStringLiteral("CMR-9"));
        QCOMPARE(text(*page, "transport-guide"), QStringLiteral("GT-7"));
        // Lets the user mark the number with the mouse and copy it.
        QVERIFY(find<QLabel>(*page, "transport-guide")->textInteractionFlags() & Qt::TextSelectableByMouse);

        // The origin has everything, with both phone lines; the destination only the essentials.
        QCOMPARE(text(*page, "transport-origin-title"), QStringLiteral("Origin"));
        QCOMPARE(text(*page, "transport-origin-name"), QStringLiteral("Fabrica Norte"));
        // The label carries two things: the city as its text and a flag chosen from the country
        // code.
        auto* country = find<CountryLabel>(*page, "transport-origin-country");
        QCOMPARE(country->text(), QStringLiteral("Porto"));
        QVERIFY(country->hasFlag()); // " pt " is read as PT
        QCOMPARE(text(*page, "transport-origin-address"), QStringLiteral("Rua Alta 1"));
        QCOMPARE(text(*page, "transport-origin-date"), QStringLiteral("2024-05-02T08:00:00"));
        QCOMPARE(text(*page, "transport-origin-phone-label"), QStringLiteral("Phone"));
        QCOMPARE(text(*page, "transport-origin-phone"), QStringLiteral("220000000"));
        QCOMPARE(text(*page, "transport-origin-mobile-label"), QStringLiteral("Phone"));
        QCOMPARE(text(*page, "transport-origin-mobile"), QStringLiteral("910000000"));
        QCOMPARE(text(*page, "transport-destination-title"), QStringLiteral("Destination"));
        QCOMPARE(text(*page, "transport-destination-date"), QStringLiteral("2024-05-03"));
        // Unlike the dashed values above, these place lines are not created at all when the row
        // has no value for them.
        for (const char* missing : {"address", "phone", "mobile"})
            QVERIFY(!page->findChild<QWidget*>(QStringLiteral("transport-destination-") + QLatin1String(missing)));

        QVERIFY(!find<QProgressBar>(*page, "transport-opening")->isVisible());
        QTest::mouseClick(find<QToolButton>(*page, "transport-back"), Qt::LeftButton);
        QCOMPARE(backs, 1);
    }

    void theCountryFlagFollowsTheCode_data()
    {
        QTest::addColumn<QByteArray>("code");
        QTest::addColumn<bool>("flag");
        QTest::newRow("lower case with spaces") << QByteArray(" es ") << true;
        QTest::newRow("upper case") << QByteArray("ES") << true;
        // A code without an image loses only the flag; the city is still checked below.
        QTest::newRow("no image for the code") << QByteArray(" zz") << false;
    }
    void theCountryFlagFollowsTheCode()
    {
        QFETCH(QByteArray, code);
        QFETCH(bool, flag);
        auto page = openRead(detailRow({{"Pais_Destino", code}}));
        auto* country = find<CountryLabel>(*page, "transport-destination-country");
        QCOMPARE(country->hasFlag(), flag);
        QCOMPARE(country->text(), QStringLiteral("Madrid"));
    }

    void aLanguageChangeReadsAgain()
    {
        auto page = openRead();
        // The second pair of replies must be waiting before setSession() starts the new read. It
        // has no attachments, so the notice checked at the end proves that the list was read again
        // too, and not just relabelled.
        platform->server->enqueueXml(soapReply(detailRow()));
        platform->server->enqueueXml(soapReply(files(0)));
        page->setSession(session("7", "PT"));
        settle(*page, 4);
        QVERIFY(platform->server->requests().constLast().body.contains("<Language>PT</Language>"));
        QCOMPARE(text(*page, "transport-title"), QStringLiteral("Frete #4711"));
        QCOMPARE(text(*page, "transport-status"), QStringLiteral("Em curso"));
        QVERIFY(find(*page, "transport-no-attachments")->isVisible());
    }

    // The button needs level "7" exactly and a document that is a whole number above zero. " 7" is
    // refused, so the level is not trimmed, and "12.5" is refused and not cut down to 12.
    void theInvoiceNeedsLevelSevenAndAPositiveDocument_data()
    {
        QTest::addColumn<QString>("level");
        QTest::addColumn<QByteArray>("document");
        QTest::addColumn<bool>("offered");
        QTest::newRow("level 7, document 1532") << "7" << QByteArray("1532") << true;
        QTest::newRow("level 6") << "6" << QByteArray("1532") << false;
        QTest::newRow("level 5") << "5" << QByteArray("1532") << false;
        QTest::newRow("level 7 after a space") << " 7" << QByteArray("1532") << false;
        QTest::newRow("document 0") << "7" << QByteArray("0") << false;
        QTest::newRow("document empty") << "7" << QByteArray("") << false;
        QTest::newRow("document absent") << "7" << QByteArray("<absent>") << false;
        QTest::newRow("document not a number") << "7" << QByteArray("abc") << false;
        QTest::newRow("document negative") << "7" << QByteArray("-4") << false;
        QTest::newRow("document with a fraction") << "7" << QByteArray("12.5") << false;
    }
    void theInvoiceNeedsLevelSevenAndAPositiveDocument()
    {
        QFETCH(QString, level);
        QFETCH(QByteArray, document);
        QFETCH(bool, offered);
        // The single attachment keeps the attachments button on the page in every row, which shows
        // that level and document affect the invoice alone.
        auto page = openRead(detailRow({{"Documento_Cliente", document}}), 1, session(level));
        auto* invoice = page->findChild<QPushButton*>("transport-invoice");
        QCOMPARE(invoice != nullptr, offered);
        if (invoice) {
            QVERIFY(invoice->isVisible());
            QCOMPARE(invoice->text(), QStringLiteral("Customer invoice"));
        }
        QVERIFY(find<QPushButton>(*page, "transport-attachments")->isVisible());
    }

    // The opened column counts how often the launcher was asked, not how often it succeeded. That
    // is why the browser that does not start has 1 opening and a message, while the plain http
    // server has 0: its address is turned down before the launcher is reached.
    void theInvoiceOpensInTheBrowser_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("browserOpens");
        QTest::addColumn<int>("opened");
        QTest::addColumn<bool>("message");
        QTest::newRow("opened") << printReply("https://print.example/") << true << 1 << false;
        QTest::newRow("plain http print server") << printReply("http://print.example/") << true << 0 << true;
        QTest::newRow("service error") << soapReply("<Error>Not invoiced</Error>") << true << 0 << true;
        QTest::newRow("browser not started") << printReply("https://print.example/") << false << 1 << true;
    }
    void theInvoiceOpensInTheBrowser()
    {
        QFETCH(QByteArray, reply);
        QFETCH(bool, browserOpens);
        QFETCH(int, opened);
        QFETCH(bool, message);
        auto page = openRead();
        // Set before the click, because the launcher's answer decides whether the message appears.
        platform->launcher->result = browserOpens;
        platform->server->enqueueXml(reply);
        auto* bar = find<MessageBar>(*page, "transport-message");
        QTest::mouseClick(find<QPushButton>(*page, "transport-invoice"), Qt::LeftButton);
        QTRY_VERIFY(!page->isOpening());
        QCOMPARE(requestsFor("Trans.Client.Invoice"), 1);
        QVERIFY(platform->server->requests().constLast().body.contains("<Agenda>4711</Agenda>"));
        QCOMPARE(platform->launcher->opened.size(), opened);
        if (opened) {
            const QUrl address = platform->launcher->opened.constFirst();
            QCOMPARE(address.scheme(), QStringLiteral("https"));
            QCOMPARE(address.host(), QStringLiteral("print.example"));
            // The document number from the reply must have made its way into the address.
            QVERIFY(address.toString().contains("1532"));
        }
        QCOMPARE(bar->isVisible(), message);
        if (message)
            QCOMPARE(bar->text(), openError);
        // The page stays as it was.
        QVERIFY(find<QPushButton>(*page, "transport-invoice")->isEnabled());
        QVERIFY(!find<QProgressBar>(*page, "transport-opening")->isVisible());
        QCOMPARE(text(*page, "transport-os"), QStringLiteral("4711"));
    }

    void theAttachmentsButtonCountsTheRows_data()
    {
        QTest::addColumn<int>("count");
        QTest::newRow("none") << 0;
        QTest::newRow("one") << 1;
        QTest::newRow("three") << 3;
    }
    void theAttachmentsButtonCountsTheRows()
    {
        QFETCH(int, count);
        auto page = openRead(detailRow(), count);
        // Either the button or the notice exists, never both, so each is looked up in a way that
        // allows for null.
        auto* button = page->findChild<QPushButton*>("transport-attachments");
        QCOMPARE(button != nullptr, count > 0);
        if (button)
            QCOMPARE(button->text(), QStringLiteral("Transport attachments (%1)").arg(count));
        auto* none = page->findChild<QLabel*>("transport-no-attachments");
        QCOMPARE(none != nullptr, count == 0);
        if (none) {
            QVERIFY(none->isVisible());
            QCOMPARE(none->text(), QStringLiteral("There are no attachments for this transport."));
        }
    }

    void theSheetListsTheAttachments()
    {
        auto page = openRead();
        auto* sheet = openSheet(*page);
        QVERIFY(sheet && sheet->isVisible());
        // The panel takes 60 percent of the height and sits on the lower edge: a page 800 high
        // gives a panel of 480.
        QCOMPARE(sheet->panel()->height(), int(page->height() * 0.6));
        QCOMPARE(sheet->panel()->geometry().bottom(), page->rect().bottom());
        QCOMPARE(find<QLabel>(*sheet, "bottom-sheet-title")->text(), QStringLiteral("Transport attachments"));
        // The second row has no Nome_Ficheiro and is listed as CMR. The third has no address but
        // is still listed.
        const QStringList names{"Signed CMR 4711.pdf", "CMR", "No address"};
        for (int i = 0; i < names.size(); ++i) {
            auto* entry = find<QPushButton>(*sheet, QStringLiteral("transport-file-%1").arg(i));
            QVERIFY(entry->isVisible());
            QCOMPARE(entry->findChild<QLabel*>("transport-file-name")->text(), names[i]);
        }
        // Entries count from 0, so three rows end at transport-file-2.
        QVERIFY(!sheet->findChild<QPushButton*>("transport-file-3"));

        QCOMPARE(find<QToolButton>(*sheet, "bottom-sheet-close")->toolTip(), QStringLiteral("Close"));

        // A resized window keeps the share; the close button puts the sheet away.
        page->resize(700, 500);
        // 60 percent of 500. The new height may arrive only after further events, hence the
        // retrying comparison.
        QTRY_COMPARE(sheet->panel()->height(), 300);
        QTest::mouseClick(find<QToolButton>(*sheet, "bottom-sheet-close"), Qt::LeftButton);
        QVERIFY(!sheet->isVisible());
        // So does a tap on the dimmed part above it.
        sheet = openSheet(*page);
        QVERIFY(sheet->isVisible());
        // With the window at 500 and the panel at 300, the panel begins at 200, so the point at
        // height 20 lies on the dimmed part.
        QTest::mouseClick(sheet, Qt::LeftButton, {}, QPoint(20, 20));
        QVERIFY(!sheet->isVisible());
        QVERIFY(platform->launcher->opened.isEmpty());
    }

    // The entry is the position in files(): 0 is on the file server, 1 on another host, 2 without
    // an address.
    void anAttachmentOpensOnlyOnTheFileServer_data()
    {
        QTest::addColumn<int>("entry");
        QTest::addColumn<bool>("opens");
        QTest::newRow("file server") << 0 << true;
        QTest::newRow("another host") << 1 << false;
        QTest::newRow("no address") << 2 << false;
    }
    void anAttachmentOpensOnlyOnTheFileServer()
    {
        QFETCH(int, entry);
        QFETCH(bool, opens);
        // As in the app, the page sits inside a window, and the sheet opens over the whole window.
        QWidget window;
        auto* frame = new QVBoxLayout(&window);
        frame->setContentsMargins(0, 0, 0, 0);
        auto page = openRead();
        // The layout makes the window the parent of the page, while the unique_ptr still owns it.
        // This works because page is declared after window: it is destroyed first and leaves the
        // window's children. With the declarations swapped, the window would delete the page and
        // the pointer would delete it again.
        frame->addWidget(page.get());
        window.resize(900, 800);
        window.show();
        // open() had already shown the page as a window of its own, and a change of parent hides a
        // widget, so it is shown again.
        page->show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* sheet = openSheet(*page);
        QVERIFY(sheet);
        QTest::mouseClick(find<QPushButton>(*sheet, QStringLiteral("transport-file-%1").arg(entry)), Qt::LeftButton);
        QTRY_VERIFY(!page->isOpening());
        MessageBar* bar = shownMessage(*page);
        if (opens) {
            QCOMPARE(platform->launcher->opened, QList<QUrl>{QUrl(QString::fromUtf8(fileUrl()))});
            QVERIFY(!bar);
        } else {
            QVERIFY(platform->launcher->opened.isEmpty());
            QVERIFY(bar);
            QCOMPARE(bar->text(), openError);
            // Shown above the sheet, not under it: what is seen at its middle is the message.
            QWidget* window = page->window();
            // childAt() gives the topmost widget at the point, which may be a label inside the
            // bar, so descendants of the bar count as well.
            QWidget* seen = window->childAt(bar->mapTo(window, bar->rect().center()));
            QVERIFY(seen == bar || bar->isAncestorOf(seen));
        }
        QVERIFY(sheet->isVisible()); // the sheet stays open
        // Still the two requests of the first read: opening an attachment, or refusing it, asks
        // nothing of the server.
        QCOMPARE(platform->server->requests().size(), 2);
    }

    void twoQuickOpeningsOpenOne()
    {
        auto page = openRead();
        // The sheet is opened beforehand, because the attachments button is disabled while an
        // opening runs and could not bring it up then.
        auto* sheet = openSheet(*page);
        QVERIFY(sheet);
        platform->server->enqueue({200, {{"Content-Type", "text/xml; charset=utf-8"}},
                                   printReply("https://print.example/"), 300, {}, 0});
        auto* invoice = find<QPushButton>(*page, "transport-invoice");
        auto* attachments = find<QPushButton>(*page, "transport-attachments");
        QTest::mouseClick(invoice, Qt::LeftButton);
        // Checked straight after the click, without letting events run: the page must mark itself
        // as busy within the click, or a fast second click would slip through.
        QVERIFY(page->isOpening());
        QVERIFY(!invoice->isEnabled());
        QVERIFY(!attachments->isEnabled());
        QVERIFY(find<QProgressBar>(*page, "transport-opening")->isVisibleTo(page.get()));
        // Three further attempts take different routes: the disabled button, an entry in the sheet
        // that is still open, and the method itself. The last shows that the guard does not depend
        // on buttons being disabled.
        QTest::mouseClick(invoice, Qt::LeftButton);
        QTest::mouseClick(find<QPushButton>(*sheet, "transport-file-0"), Qt::LeftButton);
        page->open(); // even when asked directly

        QTRY_VERIFY(!page->isOpening());
        // Leaves time for a second opening to show up, so that the counts below mean something.
        QTest::qWait(100);
        QCOMPARE(requestsFor("Trans.Client.Invoice"), 1);
        QCOMPARE(platform->launcher->opened.size(), 1);
        // The print host shows that the invoice, asked for first, was the one opened, and not the
        // attachment.
        QCOMPARE(platform->launcher->opened.constFirst().host(), QStringLiteral("print.example"));
        QVERIFY(invoice->isEnabled() && attachments->isEnabled());
        QVERIFY(!find<QProgressBar>(*page, "transport-opening")->isVisibleTo(page.get()));

        // Once the first has ended, the next opening goes through.
        QTest::mouseClick(find<QPushButton>(*sheet, "transport-file-0"), Qt::LeftButton);
        // No waiting is needed, since an attachment address goes to the launcher during the click.
        QCOMPARE(platform->launcher->opened.size(), 2);
    }

    // The requests column tells how far the read gets: a failed detail stops it after 1, failed
    // attachments after 2. An empty attachments reply means that none is queued.
    void aFailedReadShowsTheErrorAndRetries_data()
    {
        QTest::addColumn<QByteArray>("detail");
        QTest::addColumn<QByteArray>("attachments");
        QTest::addColumn<int>("requests");
        QTest::newRow("transport not found") << soapReply("") << QByteArray() << 1;
        // Exactly one row is accepted; two are treated like a transport that was not found.
        QTest::newRow("two rows") << soapReply(detailRow() + detailRow()) << QByteArray() << 1;
        QTest::newRow("detail error") << soapReply("<Error>Falha</Error>") << QByteArray() << 1;
        QTest::newRow("files error") << soapReply(detailRow()) << soapReply("<Error>Falha</Error>") << 2;
    }
    void aFailedReadShowsTheErrorAndRetries()
    {
        QFETCH(QByteArray, detail);
        QFETCH(QByteArray, attachments);
        QFETCH(int, requests);
        platform->server->enqueueXml(detail);
        if (!attachments.isEmpty())
            platform->server->enqueueXml(attachments);
        auto page = open();
        settle(*page, requests);
        // Gives an unwanted attachments request time to arrive before the count is compared.
        QTest::qWait(50);
        QCOMPARE(platform->server->requests().size(), requests); // no files read after a failed detail
        auto* error = find<QLabel>(*page, "transport-error");
        QVERIFY(error->isVisible());
        QCOMPARE(error->text(), readError);
        QVERIFY(!find(*page, "transport-content")->isVisible());
        // Also covers the case where the detail arrived and only the attachments failed: no part
        // of the transport is shown.
        QVERIFY(!page->findChild<QLabel*>("transport-os"));
        auto* retry = find<QPushButton>(*page, "transport-retry");
        QVERIFY(retry->isVisible());
        QCOMPARE(retry->text(), QStringLiteral("Try again"));

        platform->server->enqueue({200, {{"Content-Type", "text/xml; charset=utf-8"}}, soapReply(detailRow()), 200, {}, 0});
        platform->server->enqueueXml(soapReply(files(1)));
        QTest::mouseClick(retry, Qt::LeftButton);
        // Checked right after the click, so the loading state has to be set at once and not when
        // the reply comes.
        QVERIFY(find(*page, "transport-loading")->isVisible());
        // A retry reads both parts again, even if only the attachments had failed: that row goes
        // from 2 requests to 4.
        settle(*page, requests + 2);
        QVERIFY(!error->isVisible());
        QCOMPARE(text(*page, "transport-os"), QStringLiteral("4711"));
        QCOMPARE(find<QPushButton>(*page, "transport-attachments")->text(), QStringLiteral("Transport attachments (1)"));
    }

    // The limit applies to the width of the places area, not to that of the page, and 650 itself
    // already counts as wide.
    void thePlacesSitSideBySideFrom650_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("sideBySide");
        QTest::newRow("649") << 649 << false;
        QTest::newRow("650") << 650 << true;
        QTest::newRow("400") << 400 << false;
        QTest::newRow("1000") << 1000 << true;
    }
    void thePlacesSitSideBySideFrom650()
    {
        QFETCH(int, width);
        QFETCH(bool, sideBySide);
        auto page = openRead();
        auto* places = find(*page, "transport-places");
        // Layouts run on posted requests, and stacking the places can bring in
        // the page's scroll bar, which narrows them again: let every layout run
        // before measuring, however slow the machine.
        const auto settle = [] {
            // Inside this test the name settle means this lambda and hides the member that waits
            // for requests.
            for (int pass = 0; pass < 4; ++pass) {
                QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
                QCoreApplication::processEvents();
            }
        };
        // Size the window so that the places get exactly the width under test.
        settle();
        // Corrects the page by the missing difference: with a page of 900 and places of 860, a
        // target of 649 gives 900 + 649 - 860 = 689. It repeats because a scroll bar that comes or
        // goes changes that difference. After six attempts it gives up, and the comparison below
        // reports the width that was reached.
        for (int attempt = 0; attempt < 6 && places->width() != width; ++attempt) {
            page->resize(page->width() + width - places->width(), page->height());
            settle();
        }
        QCOMPARE(places->width(), width);
        const QRect origin = find(*page, "transport-origin")->geometry();
        const QRect destination = find(*page, "transport-destination")->geometry();
        if (sideBySide) {
            QCOMPARE(origin.top(), destination.top());
            QVERIFY(origin.right() < destination.left());
            // An odd number of pixels cannot be halved evenly, so one pixel of difference is
            // allowed.
            QVERIFY(qAbs(origin.width() - destination.width()) <= 1);
            QCOMPARE(origin.height(), destination.height());
        } else {
            QCOMPARE(origin.left(), destination.left());
            // Stacked places must each take the full width and must not overlap.
            QCOMPARE(origin.width(), width);
            QVERIFY(origin.bottom() < destination.top());
        }
    }
};

// Supplies main() with an application object for the widgets. The moc file included after it is
// needed because the class with Q_OBJECT is declared in a source file and not in a header.
QTEST_MAIN(TestTransportDetail)
#include "test_transport_detail.moc"
