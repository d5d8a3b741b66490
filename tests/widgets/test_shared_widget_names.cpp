#include "widgets/message_bar.h"
#include "widgets/progress_ring.h"

#include <QLocale>
#include <QTest>
#include <QWidget>

// The message bar and the progress ring know no session: what screen readers
// hear for them follows the language of the page they are on.
class TestSharedWidgetNames : public QObject {
    Q_OBJECT

private slots:
    void namesFollowThePagesLanguage_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("progress");
        QTest::newRow("pt_PT") << "pt_PT" << "Mensagem" << "A carregar";
        QTest::newRow("eu_ES") << "eu_ES" << "Mezua" << "Kargatzen";
        QTest::newRow("nb_NO") << "nb_NO" << "Melding" << "Laster inn";
        QTest::newRow("ga_IE") << "ga_IE" << "Teachtaireacht" << "Á lódáil";
        QTest::newRow("de_DE") << "de_DE" << "Meldung" << "Wird geladen";
        QTest::newRow("en_GB") << "en_GB" << "Message" << "Loading";
    }
    void namesFollowThePagesLanguage()
    {
        QFETCH(QString, locale);
        QFETCH(QString, message);
        QFETCH(QString, progress);

        // Made on a page already in its language.
        QWidget page;
        page.setLocale(QLocale(locale));
        auto* bar = new MessageBar(&page);
        auto* ring = new ProgressRing(36, 4, &page);
        QCOMPARE(bar->accessibleName(), message);
        QCOMPARE(ring->accessibleName(), progress);

        // Made before it joins a page, then the page changes language.
        QWidget other;
        other.setLocale(QLocale(QStringLiteral("fi_FI")));
        auto* loose = new ProgressRing;
        loose->setParent(&other);
        auto* otherBar = new MessageBar(&other);
        QCOMPARE(loose->accessibleName(), QStringLiteral("Ladataan"));
        QCOMPARE(otherBar->accessibleName(), QStringLiteral("Ilmoitus"));
        other.setLocale(QLocale(locale));
        QCOMPARE(loose->accessibleName(), progress);
        QCOMPARE(otherBar->accessibleName(), message);
    }
};

QTEST_MAIN(TestSharedWidgetNames)
#include "test_shared_widget_names.moc"
