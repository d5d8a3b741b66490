#include "widgets/confirm_dialog.h"

#include <QCoroTask>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace {

// Asks over window and records the answer once it arrives.
QCoro::Task<void> askInto(QWidget* window, std::optional<bool>* answer)
{
    *answer = co_await ConfirmDialog::ask(window, {QStringLiteral("Cancel draft"), QStringLiteral("Sure?"),
                                                   QStringLiteral("Back"), QStringLiteral("Confirm")});
}

} // namespace

class TestConfirmDialog : public QObject {
    Q_OBJECT

private slots:
    void everyWayOfClosingAnswers_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("expected");
        QTest::newRow("yes") << "confirm-dialog-yes" << true;
        QTest::newRow("no") << "confirm-dialog-no" << false;
        QTest::newRow("escape") << "escape" << false;
    }
    void everyWayOfClosingAnswers()
    {
        QFETCH(QString, how);
        QFETCH(bool, expected);
        QWidget window;
        window.show();
        std::optional<bool> answer;
        askInto(&window, &answer);
        QPointer<ConfirmDialog> dialog = window.findChild<ConfirmDialog*>();
        QVERIFY(dialog);
        QCOMPARE(dialog->findChild<QPushButton*>("confirm-dialog-yes")->text(), QStringLiteral("Confirm"));
        if (how == QLatin1String("escape"))
            QTest::keyClick(dialog, Qt::Key_Escape);
        else
            QTest::mouseClick(dialog->findChild<QPushButton*>(how), Qt::LeftButton);
        // Whatever the event loop does first, deleting a closed dialog included,
        // the answer must still arrive.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QTRY_VERIFY(answer.has_value());
        QCOMPARE(*answer, expected);
        QTRY_VERIFY(!dialog);
    }
};

QTEST_MAIN(TestConfirmDialog)
#include "test_confirm_dialog.moc"
