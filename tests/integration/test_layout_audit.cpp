// Every section of the signed-in window, and the pages opened on top of it, in
// each of the app's languages at the window's first size, at the wide layout's
// narrowest width and at the window's minimum width, against the platform
// simulator in this process: no visible label, button, header section or tab
// shows less than its whole text without an ellipsis, and no wrapped label is
// taller than its room. A failure names the page, the language, the width and
// the widget.

#include "layout_faults.h"
#include "service/transport_service.h"
#include "requests/combined_price_list.h"
#include "requests/request_flow.h"
#include "shell/login.h"
#include "shell/section_pages.h"
#include "shell/shell.h"
#include "simulated_platform.h"
#include "wait_for.h"
#include "widgets/page_stack.h"
#include "widgets/progress_ring.h"
#include "widgets/theme.h"

#include <QAbstractItemView>
#include <QDialog>
#include <QApplication>
#include <QScopeGuard>
#include <QGraphicsOpacityEffect>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Each language's code and the locale the sign-in view is opened with.
const QList<std::pair<QString, QString>> languages = {
    {"PT", "pt-PT"}, {"GB", "en-GB"}, {"ES", "es-ES"}, {"GL", "gl-ES"}, {"CA", "ca-ES"},
    {"EU", "eu-ES"}, {"FR", "fr-FR"}, {"DE", "de-DE"}, {"IT", "it-IT"}, {"NL", "nl-NL"},
    {"GA", "ga-IE"}, {"SV", "sv-SE"}, {"DA", "da-DK"}, {"FI", "fi-FI"}, {"NB", "nb-NO"},
};

const QList<int> widths = {1194, Shell::wideWidth, 480};

// A long address the sign-in view remembers and shows whole.
const QString longUser = QStringLiteral("ana.lopes.de.almeida.e.vasconcelos@granitos-norte.example");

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

// Until nothing in the window shows a progress ring and no page is still
// fading in: every read has landed and every page is shown as it stays.
void settle(QWidget& window)
{
    const auto busy = [&window] {
        const auto rings = window.findChildren<ProgressRing*>();
        const auto fading = window.findChildren<QGraphicsOpacityEffect*>();
        return !fading.isEmpty()
            || std::any_of(rings.begin(), rings.end(), [](const ProgressRing* ring) { return ring->isVisible(); });
    };
    QTRY_VERIFY_WITH_TIMEOUT(!busy(), 15000);
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

// Closes every page opened on top of the section.
void closePagesOnTop(QWidget& window)
{
    for (PageStack* stack : window.findChildren<PageStack*>()) {
        while (stack->pop()) {
        }
    }
    QCoreApplication::processEvents();
}

// The dialog a click opened, if one is showing.
QDialog* shownDialog()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* dialog = qobject_cast<QDialog*>(window); dialog && dialog->isVisible())
            return dialog;
    }
    return nullptr;
}

// Clicks the first row of the visible list (table or cards) under root.
bool openFirstRow(QWidget& root)
{
    for (QAbstractItemView* view : root.findChildren<QAbstractItemView*>()) {
        if (!view->isVisible() || !view->model() || view->model()->rowCount() == 0)
            continue;
        const QVariant column = view->property("modelColumn");
        const QModelIndex first = view->model()->index(0, column.isValid() ? column.toInt() : 0);
        return QMetaObject::invokeMethod(view, "clicked", Q_ARG(QModelIndex, first));
    }
    return false;
}

} // namespace

class TestLayoutAudit : public QObject {
    Q_OBJECT

    std::unique_ptr<SimulatedPlatform> world;
    StringMap signedIn;
    QString variant; // put before each place: what the data is, when not the demo's

    // Every page in one language at every width; the texts shown cut.
    void auditAll(const QString& lingua, const QString& locale, QStringList& faults)
    {
        // VARDENO_AUDIT_SHOTS names a folder for a picture of each page audited,
        // for a person to look at (scripts/screenshots --all).
        const QString shots = qEnvironmentVariable("VARDENO_AUDIT_SHOTS");
        const auto audit = [this, &faults, &shots](QWidget& window, const QString& page) {
            const QString place = variant + page;
            if (!shots.isEmpty() && variant.isEmpty()) {
                QString file = place;
                file.replace(QLatin1String(", "), QLatin1String("_")).replace(QLatin1Char(' '), QLatin1Char('-'));
                window.grab().save(shots + QLatin1Char('/') + file + QStringLiteral(".png"));
            }
            for (const QString& fault : LayoutFaults::of(window))
                faults << place + QStringLiteral(": ") + fault;
        };

        // The sign-in view after a refused password, with a long remembered address.
        for (const int width : widths) {
            Login login(Login::Actions{[](const StringMap&) -> QCoro::Task<> { co_return; }, [](const QString&) {}, [] {}, [] {}},
                        false, locale);
            login.resize(width, 834);
            login.show();
            QTRY_VERIFY(login.startupFinished());
            login.findChild<QLineEdit*>(QStringLiteral("login-user"))->setText(longUser);
            auto* password = login.findChild<QLineEdit*>(QStringLiteral("login-password"));
            password->setText(QStringLiteral("not-the-password"));
            QTest::keyClick(password, Qt::Key_Return);
            QTRY_VERIFY_WITH_TIMEOUT(!login.errorText().isEmpty() && !login.isBusy(), 15000);
            audit(login, QStringLiteral("sign-in, %1, %2 wide").arg(lingua).arg(width));
            const QLineEdit* user = login.findChild<QLineEdit*>(QStringLiteral("login-user"));
            if (user->fontMetrics().horizontalAdvance(longUser) > user->contentsRect().width() && width >= Shell::wideWidth)
                faults << variant + QStringLiteral("sign-in, %1, %2 wide: the remembered address does not fit its field").arg(lingua).arg(width);
        }

        StringMap session = signedIn;
        session.set(QStringLiteral("Lingua"), lingua);
        for (const int width : widths) {
            Shell shell(session, [] {}, [](const QString&) {});
            shell.resize(width, 834);
            shell.show();
            QApplication::setActiveWindow(&shell);
            for (const auto& [section, name] : pages) {
                shell.open(section);
                shell.resize(width, 834);
                settle(shell);
                // A page that will not shrink to the window pushes the window wider.
                if (shell.width() > width)
                    faults << variant + QStringLiteral("%1, %2, %3 wide: the page needs %4 px").arg(name, lingua).arg(width).arg(shell.width());
                audit(shell, QStringLiteral("%1, %2, %3 wide").arg(name, lingua).arg(width));
                // The date dialog of the first date button in sight.
                if (section == SectionPages::history || section == SectionPages::statement) {
                    auto* start = shell.findChild<QPushButton*>(QStringLiteral("history-start"));
                    if (section == SectionPages::history && start && start->isVisible()) {
                        start->click();
                        QTRY_VERIFY(shownDialog());
                        QDialog* dialog = shownDialog();
                        audit(*dialog, QStringLiteral("date dialog, %1, %2 wide").arg(lingua).arg(width));
                        dialog->reject();
                        QTRY_VERIFY(!shownDialog());
                    }
                }
                // The request form of the first agreed price.
                if (section == SectionPages::request) {
                    RequestFlow* flow = shell.findChild<RequestFlow*>();
                    if (flow && flow->list()->prices()->rowCount() > 0) {
                        flow->list()->choose(0);
                        settle(shell);
                        audit(shell, QStringLiteral("request form, %1, %2 wide").arg(lingua).arg(width));
                        shell.back();
                        settle(shell);
                    }
                }
                if (section == SectionPages::history && openFirstRow(shell)) {
                    settle(shell);
                    audit(shell, QStringLiteral("transport detail, %1, %2 wide").arg(lingua).arg(width));
                    closePagesOnTop(shell);
                }
                if (section == Shell::settingsSection) {
                    for (const char* entry : {"settings-profile", "settings-password"}) {
                        auto* button = shell.findChild<QPushButton*>(QString::fromLatin1(entry));
                        if (!button || !button->isVisible())
                            continue;
                        button->click();
                        settle(shell);
                        audit(shell, QStringLiteral("%1, %2, %3 wide").arg(QString::fromLatin1(entry), lingua).arg(width));
                        closePagesOnTop(shell);
                        shell.open(Shell::settingsSection);
                        settle(shell);
                    }
                }
                closePagesOnTop(shell);
            }
        }
        faults.removeDuplicates();
    }

    // One line each: a long message would be cut.
    static void report(const QStringList& faults)
    {
        for (const QString& fault : faults)
            qWarning().noquote() << fault;
    }

private slots:
    void initTestCase()
    {
        // Measured with the app's own fonts, sizes and paddings.
        Theme::apply(*qApp);
        world = std::make_unique<SimulatedPlatform>();
        QVERIFY(world->started);
        signedIn = Test::waitFor(TransportService::login(QStringLiteral("ana.lopes@granitos-norte.example"),
                                                         QStringLiteral("demo-7")));
    }
    void cleanupTestCase() { world.reset(); }

    void everyPageShowsItsWholeTexts_data()
    {
        QTest::addColumn<QString>("lingua");
        QTest::addColumn<QString>("locale");
        for (const auto& [lingua, locale] : languages)
            QTest::newRow(qPrintable(lingua)) << lingua << locale;
    }
    void everyPageShowsItsWholeTexts()
    {
        QFETCH(QString, lingua);
        QFETCH(QString, locale);
        QStringList faults;
        auditAll(lingua, locale, faults);
        report(faults);
        QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("%1 texts cut, listed above").arg(faults.size())));
    }

    // Names of 66 characters in every list and detail, in the languages with
    // the longest words.
    void longNamesAreShownWholeOrCutWithASign_data()
    {
        QTest::addColumn<QString>("lingua");
        QTest::addColumn<QString>("locale");
        QTest::newRow("DE") << "DE" << "de-DE";
        QTest::newRow("EU") << "EU" << "eu-ES";
        QTest::newRow("CA") << "CA" << "ca-ES";
    }
    void longNamesAreShownWholeOrCutWithASign()
    {
        QFETCH(QString, lingua);
        QFETCH(QString, locale);
        Fault longNames;
        longNames.kind = Fault::Kind::longNames;
        world->simulator.faults().setStanding(longNames);
        variant = QStringLiteral("long names, ");
        const auto normal = qScopeGuard([this] {
            world->simulator.faults().reset();
            variant.clear();
        });
        QStringList faults;
        auditAll(lingua, locale, faults);
        report(faults);
        QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("%1 texts cut, listed above").arg(faults.size())));
    }
};

QTEST_MAIN(TestLayoutAudit)
#include "test_layout_audit.moc"
