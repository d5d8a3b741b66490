// Every section of the signed-in window, and the pages opened on top of it, in
// each of the app's languages at the window's first size, at the wide layout's
// narrowest width and at the window's minimum width, against the platform
// simulator in this process: no visible label, button, header section or tab
// shows less than its whole text without an ellipsis, and no wrapped label is
// taller than its room. A failure names the page, the language, the width and
// the widget.

#include "layout_faults.h"
#include "service/transport_service.h"
#include "shell/section_pages.h"
#include "shell/shell.h"
#include "simulated_platform.h"
#include "wait_for.h"
#include "widgets/progress_ring.h"

#include <QApplication>
#include <QTest>

namespace {

const QStringList languages = {"PT", "GB", "ES", "GL", "CA", "EU", "FR", "DE", "IT", "NL", "GA", "SV", "DA", "FI", "NB"};

// Each section as the menu offers it, then the settings and the help on top.
const QList<std::pair<int, QString>> pages = {
    {SectionPages::home, "home"},
    {SectionPages::agenda, "agenda"},
    {SectionPages::history, "history"},
    {SectionPages::statement, "statement"},
    {SectionPages::debt, "debt"},
    {SectionPages::ai, "assistant"},
    {SectionPages::request, "request"},
    {SectionPages::drafts, "drafts"},
    {SectionPages::confirmed, "confirmed"},
    {Shell::settingsSection, "settings"},
    {Shell::helpSection, "help"},
};

// Until nothing in the window shows a progress ring: every read has landed.
void settle(QWidget& window)
{
    const auto busy = [&window] {
        const auto rings = window.findChildren<ProgressRing*>();
        return std::any_of(rings.begin(), rings.end(), [](const ProgressRing* ring) { return ring->isVisible(); });
    };
    QTRY_VERIFY_WITH_TIMEOUT(!busy(), 15000);
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

} // namespace

class TestLayoutAudit : public QObject {
    Q_OBJECT

    std::unique_ptr<SimulatedPlatform> world;
    StringMap signedIn;

private slots:
    void initTestCase()
    {
        world = std::make_unique<SimulatedPlatform>();
        QVERIFY(world->started);
        signedIn = Test::waitFor(TransportService::login(QStringLiteral("ana.lopes@granitos-norte.example"),
                                                         QStringLiteral("demo-7")));
    }
    void cleanupTestCase() { world.reset(); }

    void everyPageShowsItsWholeTexts_data()
    {
        QTest::addColumn<QString>("lingua");
        for (const QString& lingua : languages)
            QTest::newRow(qPrintable(lingua)) << lingua;
    }
    void everyPageShowsItsWholeTexts()
    {
        QFETCH(QString, lingua);
        StringMap session = signedIn;
        session.set(QStringLiteral("Lingua"), lingua);
        QStringList faults;
        for (const int width : {1194, Shell::wideWidth, 480}) {
            Shell shell(session, [] {}, [](const QString&) {});
            shell.resize(width, 834);
            shell.show();
            QApplication::setActiveWindow(&shell);
            for (const auto& [section, name] : pages) {
                shell.open(section);
                settle(shell);
                const QString place = QStringLiteral("%1, %2, %3 wide").arg(name, lingua).arg(width);
                for (const QString& fault : LayoutFaults::of(shell))
                    faults << place + QStringLiteral(": ") + fault;
                if (section == Shell::settingsSection || section == Shell::helpSection)
                    shell.back();
            }
        }
        faults.removeDuplicates();
        // One line each: a long message would be cut.
        for (const QString& fault : faults)
            qWarning().noquote() << fault;
        QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("%1 texts cut, listed above").arg(faults.size())));
    }
};

QTEST_MAIN(TestLayoutAudit)
#include "test_layout_audit.moc"
