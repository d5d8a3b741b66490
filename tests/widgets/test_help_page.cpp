/*
 * Drives the help tour as a user would, by mouse, keyboard and step selector, and checks its texts
 * against HelpTexts. Tests call open() first, which builds a page whose closing callback just
 * counts, and then find the page's widgets by object name through the small helpers. The last test
 * needs no page and checks the texts of the languages themselves.
 */
#include "account/help_page.h"
#include "shell/client_menu.h"
#include "core/help_texts.h"
#include "find_named.h"

#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

class TestHelpPage : public QObject {
    Q_OBJECT

    std::unique_ptr<HelpPage> page;
    // Counts calls of the page's closing callback. The callback does not close anything, so a test
    // can go on using the page after "Finish".
    int closed = 0;

    void open(const QString& lingua)
    {
        closed = 0;
        page = std::make_unique<HelpPage>(lingua, [this] { ++closed; });
        page->resize(900, 700);
        page->show();
        QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    }

    QStringList sectionNames()
    {
        QStringList names;
        // The section labels share one object name, so they are collected as a list; comparing
        // that list checks their number and order as well as their texts.
        for (QLabel* label : page->findChildren<QLabel*>(QStringLiteral("help-section-name")))
            names << label->text();
        return names;
    }

    QString text(const QString& name) { return findNamed<QLabel>(*page, name)->text(); }
    QPushButton* button(const QString& name) { return findNamed<QPushButton>(*page, name); }

private slots:
    // Without this the old page would still exist while the next open() builds its successor,
    // because the new page is made before the pointer is replaced.
    void cleanup() { page.reset(); }

    void theTourStartsAtTheFirstStep()
    {
        open(QStringLiteral("GB"));
        QCOMPARE(text(QStringLiteral("help-title")), QStringLiteral("How to use"));
        // The counter and the progress bar count from 1, page->step() from 0.
        QCOMPARE(text(QStringLiteral("help-counter")), QStringLiteral("1 / 5"));
        QCOMPARE(findNamed<QProgressBar>(*page, QStringLiteral("help-progress"))->value(), 1);
        QCOMPARE(sectionNames(), QStringList({"Home", "Agenda"}));
        QVERIFY(!button(QStringLiteral("help-previous"))->isVisible());
        QCOMPARE(button(QStringLiteral("help-next"))->text(), QStringLiteral("Next"));
        QVERIFY(text(QStringLiteral("help-body")).contains(QStringLiteral("Home: a summary of the last 30 days")));
        QVERIFY(text(QStringLiteral("help-body")).contains(QStringLiteral("Before you start")));
        QCOMPARE(findNamed<QComboBox>(*page, QStringLiteral("help-step"))->itemText(2),
                 QStringLiteral("3. Search drafts / Confirmed requests / History"));
    }

    void nextWalksToFinishWhichCloses()
    {
        open(QStringLiteral("GB"));
        // With five steps this clicks four times: step() goes from 1 to 4 and the counter from "2
        // / 5" to "5 / 5".
        for (int step = 1; step < HelpTexts::stepCount; ++step) {
            QTest::mouseClick(button(QStringLiteral("help-next")), Qt::LeftButton);
            QCOMPARE(page->step(), step);
            QCOMPARE(text(QStringLiteral("help-counter")), QStringLiteral("%1 / 5").arg(step + 1));
            QVERIFY(button(QStringLiteral("help-previous"))->isVisible());
        }
        QCOMPARE(sectionNames(), QStringList({"Artificial intelligence", "Settings"}));
        QCOMPARE(button(QStringLiteral("help-next"))->text(), QStringLiteral("Finish"));
        // Reaching the last step must not close the tour; that takes one more click, on "Finish".
        QCOMPARE(closed, 0);
        QTest::mouseClick(button(QStringLiteral("help-next")), Qt::LeftButton);
        QCOMPARE(closed, 1);

        QTest::mouseClick(button(QStringLiteral("help-previous")), Qt::LeftButton);
        QCOMPARE(page->step(), 3);
        QCOMPARE(button(QStringLiteral("help-next"))->text(), QStringLiteral("Next"));

        // From the keyboard: Enter on "previous" goes back, Enter elsewhere goes on.
        button(QStringLiteral("help-previous"))->setFocus();
        // The page is at step 3 here, so going back gives 2, whereas an Enter taken as "next"
        // would give 4.
        QTest::keyClick(button(QStringLiteral("help-previous")), Qt::Key_Return);
        QCOMPARE(page->step(), 2);
        findNamed(*page, QStringLiteral("help-scroll"))->setFocus();
        QTest::keyClick(findNamed(*page, QStringLiteral("help-scroll")), Qt::Key_Return);
        QCOMPARE(page->step(), 3);
    }

    void theSelectorJumpsToAStep()
    {
        open(QStringLiteral("GB"));
        auto* selector = findNamed<QComboBox>(*page, QStringLiteral("help-step"));
        selector->setFocus();
        // Down three times from the first step, as a keyboard user would.
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(selector, Qt::Key_Down);
        // Three moves down from index 0 end at index 3, which the counter shows as "4 / 5".
        QCOMPARE(page->step(), 3);
        QCOMPARE(sectionNames(), QStringList({"Current account", "Outstanding documents"}));
        QVERIFY(button(QStringLiteral("help-previous"))->isVisible());
        QVERIFY(button(QStringLiteral("help-next"))->isVisible());
        QCOMPARE(text(QStringLiteral("help-counter")), QStringLiteral("4 / 5"));
    }

    void languagesWithoutTheirOwnTextsFallBack_data()
    {
        QTest::addColumn<QString>("lingua");
        QTest::addColumn<QString>("texts");
        QTest::newRow("Russian → Portuguese") << "RU" << "PT";
        QTest::newRow("US → English") << "US" << "GB";
        QTest::newRow("BR → Portuguese") << "BR" << "PT";
        QTest::newRow("German") << "DE" << "DE";
    }

    void languagesWithoutTheirOwnTextsFallBack()
    {
        QFETCH(QString, lingua);
        QFETCH(QString, texts);
        open(lingua);
        // Built from the language fallen back to, so a Russian page is compared with the
        // Portuguese texts without repeating them here.
        const HelpTexts expected(texts);
        QCOMPARE(text(QStringLiteral("help-title")), expected.title());
        QCOMPARE(button(QStringLiteral("help-next"))->text(), expected.next());
        // Compares the first line of the body only. It is escaped first because the label holds
        // its text as HTML, where an "&" stands as "&amp;".
        QVERIFY(text(QStringLiteral("help-body")).contains(expected.body(0).section(QLatin1Char('\n'), 0, 0).toHtmlEscaped()));
    }

    void bodiesJoinTheStepAndItsAdvice()
    {
        const HelpTexts english(QStringLiteral("GB"));
        const QString body = english.body(2);
        QVERIFY(body.startsWith(QStringLiteral("Draft search: continue, edit or cancel")));
        // Spans the join: the step's text ends, a blank line follows, then the advice begins with
        // its heading on a line of its own.
        QVERIFY(body.contains(QStringLiteral("your access level is 7.\n\nRequest statuses\nDraft: editable.")));
        QCOMPARE(HelpTexts(QStringLiteral("US")).code(), QStringLiteral("GB"));
        QCOMPARE(HelpTexts(QStringLiteral("BR")).code(), QStringLiteral("PT"));
        // Every language has its own text for every step.
        for (const char* code : {"PT", "GB", "ES", "GL", "CA", "EU", "FR", "DE", "IT", "NL", "GA", "SV", "DA", "FI", "NB"}) {
            const HelpTexts texts{QString::fromLatin1(code)};
            for (int step = 0; step < HelpTexts::stepCount; ++step) {
                // Two blank lines mean at least three paragraphs. The language code is the
                // message, so a failure names the language.
                QVERIFY2(texts.body(step).count(QStringLiteral("\n\n")) >= 2, code);
                // English would equal itself, so it is left out. For the others, equal texts would
                // mean that a step had fallen back to English.
                if (QLatin1String(code) != QLatin1String("GB"))
                    QVERIFY2(texts.body(step) != english.body(step), code);
            }
        }
    }
};

QTEST_MAIN(TestHelpPage)
#include "test_help_page.moc"
