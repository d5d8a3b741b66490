/*
 * Checks what the footer and the country label show, and which addresses the footer's links hand
 * to the URL launcher. The addresses come from environment variables that are set once, before a
 * footer is built, while the launcher is replaced before each test row and its record of opened
 * URLs is compared as a whole. Package details go in through another fake, so a test can decide
 * when the version becomes known. The country label tests need neither fake: they build the label
 * directly and look at its child labels by object name.
 */
#include "shell/app_footer.h"
#include "widgets/country_label.h"
#include "widgets/theme.h"
#include "fake_package_info.h"
#include "fake_url_launcher.h"
#include "platform/platform.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

class TestFooter : public QObject {
    Q_OBJECT

    FakeUrlLauncher* launcher = nullptr;

    // Stops the whole run when the link is missing. QVERIFY cannot be used here, because it
    // expands to a plain return and this function has to return a pointer.
    QPushButton* link(AppFooter& footer, const char* name)
    {
        auto* button = footer.findChild<QPushButton*>(QString::fromLatin1(name));
        if (!button)
            qFatal("no link %s", name);
        return button;
    }

private slots:
    void initTestCase()
    {
        // The expected texts and URLs in the tests below repeat these three values, so a change
        // here has to be made there too.
        qputenv("VARDENO_WEB_ADDRESS", "www.transport.test");
        qputenv("VARDENO_PRIVACY_BASE", "https://www.transport.test/privacy/");
        qputenv("VARDENO_CONTACT_EMAIL", "help@transport.test");
    }

    void init()
    {
        auto urls = std::make_unique<FakeUrlLauncher>();
        // Has to be taken before the move, which leaves urls null. Platform owns the launcher
        // afterwards; this pointer is for reading what was opened.
        launcher = urls.get();
        Platform::setUrlLauncher(std::move(urls));
    }

    // Done here and not at the end of the tests, because a failed check returns from its test at
    // once while cleanup still runs.
    void cleanup() { Platform::reset(); }

    void firstLineShowsTheVersionOnceKnown_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("build");
        QTest::addColumn<QString>("expected");
        // With both values empty the address stands alone, without the dot, the "v" or empty
        // brackets.
        QTest::newRow("unknown") << QString() << QString() << "www.transport.test";
        QTest::newRow("known") << "1.2.3" << "45" << "www.transport.test · v1.2.3 (45)";
    }

    void firstLineShowsTheVersionOnceKnown()
    {
        QFETCH(QString, version);
        QFETCH(QString, build);
        QFETCH(QString, expected);
        auto package = std::make_unique<FakePackageInfo>();
        package->versionText = version;
        package->build = build;
        Platform::setPackageInfo(std::move(package));

        AppFooter footer(QStringLiteral("PT"));
        footer.show();
        auto* line = footer.findChild<QLabel*>(QStringLiteral("footer-version"));
        QVERIFY(line);
        QCOMPARE(line->text(), expected);
    }

    void versionAppearsWhenItBecomesKnown()
    {
        auto package = std::make_unique<FakePackageInfo>();
        FakePackageInfo* info = package.get();
        info->versionText.clear();
        Platform::setPackageInfo(std::move(package));
        AppFooter footer(QStringLiteral("PT"));
        footer.show();
        auto* line = footer.findChild<QLabel*>(QStringLiteral("footer-version"));
        QCOMPARE(line->text(), QStringLiteral("www.transport.test"));

        info->versionText = QStringLiteral("2.0.0");
        info->build = QStringLiteral("7");
        // Calling show() on a visible widget does nothing, so it is hidden first. Nothing tells
        // the footer that the fake has changed; showing it again must be enough to read the
        // version anew.
        footer.hide();
        footer.show();
        QCOMPARE(line->text(), QStringLiteral("www.transport.test · v2.0.0 (7)"));
    }

    void privacyLinkOpensThePageOfTheLanguage_data()
    {
        QTest::addColumn<QString>("lingua");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("url");
        QTest::newRow("PT") << "PT" << "Proteção de Dados e Privacidade"
                            << "https://www.transport.test/privacy/pt-pt/";
        // The page's tag cannot be built from the code alone: GB leads to en-uk and, below, GL to
        // es-ga.
        QTest::newRow("GB") << "GB" << "Data protection and privacy" << "https://www.transport.test/privacy/en-uk/";
        QTest::newRow("US") << "US" << "Data protection and privacy" << "https://www.transport.test/privacy/en-us/";
        QTest::newRow("BR") << "BR" << "Proteção de Dados e Privacidade"
                            << "https://www.transport.test/privacy/pt-br/";
        QTest::newRow("GL") << "GL" << "Protección de datos e privacidade"
                            << "https://www.transport.test/privacy/es-ga/";
        // Text and page are chosen separately: the link is in Swedish, yet it opens the Portuguese
        // page.
        QTest::newRow("SV without a page of its own")
            << "SV" << "Dataskydd och integritet" << "https://www.transport.test/privacy/pt-pt/";
        QTest::newRow("locale tag") << "en-US" << "Data protection and privacy"
                                    << "https://www.transport.test/privacy/en-us/";
    }

    void privacyLinkOpensThePageOfTheLanguage()
    {
        QFETCH(QString, lingua);
        QFETCH(QString, text);
        QFETCH(QString, url);
        AppFooter footer(lingua);
        footer.show();
        QPushButton* privacy = link(footer, "footer-privacy");
        QCOMPARE(privacy->text(), text);
        QVERIFY(privacy->font().underline());

        QTest::mouseClick(privacy, Qt::LeftButton);
        // Comparing the whole list also catches a click that opens the page twice.
        QCOMPARE(launcher->opened, QList<QUrl>{QUrl(url)});
    }

    void linksOpenFromTheKeyboard_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("url");
        QTest::newRow("privacy, space") << "footer-privacy" << int(Qt::Key_Space)
                                        << "https://www.transport.test/privacy/de-de/";
        QTest::newRow("privacy, return") << "footer-privacy" << int(Qt::Key_Return)
                                         << "https://www.transport.test/privacy/de-de/";
        // Qt has separate key codes for Return and Enter, so a link that handles one of them does
        // not thereby handle the other.
        QTest::newRow("mail, enter") << "footer-mail" << int(Qt::Key_Enter) << "mailto:help@transport.test";
    }

    void linksOpenFromTheKeyboard()
    {
        QFETCH(QString, name);
        QFETCH(int, key);
        QFETCH(QString, url);
        AppFooter footer(QStringLiteral("DE"));
        footer.show();
        QVERIFY(QTest::qWaitForWindowExposed(&footer));
        QPushButton* button = link(footer, name.toLatin1().constData());
        // Tests the bit and not equality, since policies such as StrongFocus contain TabFocus
        // together with other ways to get the focus.
        QVERIFY(button->focusPolicy() & Qt::TabFocus);
        button->setFocus();
        QTest::keyClick(button, Qt::Key(key));
        QCOMPARE(launcher->opened, QList<QUrl>{QUrl(url)});
    }

    void mailLinkOpensANewMail()
    {
        AppFooter footer(QStringLiteral("PT"));
        footer.show();
        QPushButton* mail = link(footer, "footer-mail");
        QCOMPARE(mail->text(), QStringLiteral("help@transport.test"));
        QTest::mouseClick(mail, Qt::LeftButton);
        QCOMPARE(launcher->opened, QList<QUrl>{QUrl(QStringLiteral("mailto:help@transport.test"))});
    }

    void countryLabelShowsTheFlagOrTheCode_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("flag");
        QTest::addColumn<QString>("codeText");
        QTest::newRow("pt") << "pt" << true << QString();
        QTest::newRow("upper-case code") << "ES" << true << QString();
        // Without a picture the code takes the flag's place, in lower case: "ZZ" is shown as "zz".
        // With a picture that label has no text.
        QTest::newRow("no image") << "zz" << false << "zz";
        QTest::newRow("no image, upper case") << "ZZ" << false << "zz";
    }

    void countryLabelShowsTheFlagOrTheCode()
    {
        QFETCH(QString, code);
        QFETCH(bool, flag);
        QFETCH(QString, codeText);
        CountryLabel row(code, QStringLiteral("Lisboa"));
        row.show();
        auto* image = row.findChild<QLabel*>(QStringLiteral("country-flag"));
        QVERIFY(image);
        QCOMPARE(row.hasFlag(), flag);
        // Ties hasFlag() to what is really on the label, so it cannot report a flag that was not
        // loaded.
        QCOMPARE(!image->pixmap().isNull(), flag);
        QCOMPARE(image->text(), codeText);
        QCOMPARE(row.findChild<QLabel*>(QStringLiteral("country-text"))->text(), QStringLiteral("Lisboa"));
    }

    void countryLabelWithoutCodeShowsTheTextAlone()
    {
        CountryLabel row(QString(), QStringLiteral("Porto"));
        row.show();
        // Without a code the flag label must not exist at all; an empty one could still take up
        // room in the row.
        QVERIFY(!row.findChild<QLabel*>(QStringLiteral("country-flag")));
        QCOMPARE(row.shownText(), QStringLiteral("Porto"));
    }

    void countryLabelTextColour_data()
    {
        QTest::addColumn<bool>("given");
        QTest::addColumn<QColor>("expected");
        // The default colour is written out in numbers, so changing it in the label means changing
        // it here.
        QTest::newRow("default: primary") << false << QColor(0x12, 0x3F, 0x66);
        QTest::newRow("given colour") << true << QColor(0xB3, 0x26, 0x1E);
    }

    void countryLabelTextColour()
    {
        QFETCH(bool, given);
        QFETCH(QColor, expected);
        CountryLabel::Style style;
        if (given)
            style.colour = QColor(0xB3, 0x26, 0x1E);
        CountryLabel row(QStringLiteral("pt"), QStringLiteral("Braga"), style);
        auto* text = row.findChild<QLabel*>(QStringLiteral("country-text"));
        QCOMPARE(text->palette().color(QPalette::WindowText), expected);
    }

    void countryLabelShortensTheTextToFit()
    {
        const QString longText = QStringLiteral("Zona Industrial de Vila Nova de Famalicão, Lote 27, Armazém 4");
        QWidget holder;
        // The holder has no layout, so the widths set below stay as given. As the parent it also
        // deletes the row.
        auto* row = new CountryLabel(QStringLiteral("pt"), longText, {}, &holder);
        holder.show();
        row->setGeometry(0, 0, 120, 20);
        QVERIFY(row->shownText() != longText);
        QVERIFY(row->shownText().endsWith(QChar(0x2026)));
        // The last character is the ellipsis; what is left must be the beginning of the full text,
        // so the cut is at the end and not in the middle.
        QVERIFY(longText.startsWith(row->shownText().chopped(1)));
        QCOMPARE(row->findChild<QLabel*>(QStringLiteral("country-text"))->toolTip(), longText);

        // The size hint has to be that of the full text. If it followed the shortened text, the
        // row could never grow back to its full width.
        row->setGeometry(0, 0, row->sizeHint().width(), 20);
        QCOMPARE(row->shownText(), longText);
    }
};

QTEST_MAIN(TestFooter)
#include "test_footer.moc"
