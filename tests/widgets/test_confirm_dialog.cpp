#include "widgets/confirm_dialog.h"
#include "widgets/theme.h"

#include <QApplication>
#include <QCoroTask>
#include <QImage>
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

// The first and last column where a filled button draws its white text.
QPair<int, int> whiteSpan(const QImage& shown)
{
    int left = shown.width();
    int right = -1;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            if (shown.pixelColor(x, y).lightness() > 200) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    }
    return {left, right};
}

} // namespace

class TestConfirmDialog : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { Theme::apply(*qApp); }

    // The filled button has the focus as the dialog opens; its focus ring must
    // not eat into its text.
    void theButtonsShowTheirWholeText_data()
    {
        QTest::addColumn<QString>("yes");
        QTest::newRow("pt") << "Confirmar";
        QTest::newRow("de") << "Bestätigen";
        QTest::newRow("eu") << "Berretsi";
    }
    void theButtonsShowTheirWholeText()
    {
        QFETCH(QString, yes);
        QWidget window;
        window.show();
        ConfirmDialog dialog({QStringLiteral("Cancelar rascunho"), QStringLiteral("?"), QStringLiteral("Voltar"), yes},
                             &window);
        dialog.open();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto* button = dialog.findChild<QPushButton*>("confirm-dialog-yes");
        QTRY_VERIFY(button->hasFocus());
        const QPair<int, int> focused = whiteSpan(button->grab().toImage());
        // Drawn whole, clear of the ring, and as wide as without the focus.
        QVERIFY(focused.first > 2);
        QVERIFY(focused.second < button->width() - 3);
        dialog.findChild<QPushButton*>("confirm-dialog-no")->setFocus();
        QTRY_VERIFY(!button->hasFocus());
        QCOMPARE(whiteSpan(button->grab().toImage()), focused);
    }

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
