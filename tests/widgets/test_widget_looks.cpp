/*
 * Draws real widgets under the app's theme, grabs them as images and compares single pixels with
 * the colours they should have. The theme is applied to the whole application once before the
 * first test, and the colour checks rely on it. A test builds its widgets on the stack, waits
 * until the window is exposed, then samples the picture through small colour helpers that allow a
 * slight difference. A failed colour check reports the colour found. The password test alone
 * compares text instead of pixels.
 */
#include "widgets/message_bar.h"
#include "widgets/theme.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QVBoxLayout>
#include <memory>

// The app's one look for each kind of widget, as drawn under the app's theme.
namespace {

// How far apart two colours are, channel by channel.
int distance(QColor a, QColor b)
{
    // The largest channel difference counts, not the sum: (50, 50, 50) against (56, 48, 50) is 6
    // apart. Alpha is ignored.
    return std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()), std::abs(a.blue() - b.blue())});
}

// Six steps on each channel are tolerated, so 0x38 passes for 0x32 and 0x39 does not.
bool near(QColor seen, QColor expected) { return distance(seen, expected) <= 6; }

QString describe(QColor colour) { return colour.name(); }

// The fill of a field: just inside its left border, half way down.
QColor fillOf(QWidget& field)
{
    const QImage shown = field.grab().toImage();
    // Six pixels in clears the border, and half way down clears the rounded corners. The field
    // must be wider than that and hold no text at that spot, or the sample is not the fill.
    return shown.pixelColor(6, shown.height() / 2);
}

// The darkest pixel in an image: the colour its text is drawn in.
QColor darkest(const QImage& image, const QRect& area)
{
    // Starting from white means an area with no darker opaque pixel gives white. The area must lie
    // within the image, and its right and bottom edges are included.
    QColor found = Qt::white;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor colour = image.pixelColor(x, y);
            // Rounded corners leave see-through pixels.
            if (colour.alpha() == 255 && colour.lightness() < found.lightness())
                found = colour;
        }
    }
    return found;
}

} // namespace

class TestWidgetLooks : public QObject {
    Q_OBJECT

private slots:
    // Runs once before all tests. Without it the widgets would be drawn in the default style, and
    // the theme's colours would not be found.
    void initTestCase() { Theme::apply(*qApp); }

    void fieldsThatTakeNoTypingLookLocked_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("picker");
        // The expected result; the other columns describe how the field is set up.
        QTest::addColumn<bool>("locked");
        QTest::newRow("editable line") << "line" << false << true << false << false;
        QTest::newRow("read-only line") << "line" << true << true << false << true;
        QTest::newRow("disabled line") << "line" << false << false << false << true;
        QTest::newRow("read-only text") << "text" << true << true << false << true;
        QTest::newRow("disabled drop-down") << "combo" << false << false << false << true;
        QTest::newRow("enabled drop-down") << "combo" << false << true << false << false;
        // A date field that opens its dialog on a click is read-only only to typing.
        QTest::newRow("date picker") << "line" << true << true << true << false;
        // Being disabled outweighs the picker role: the same read-only field is white while
        // enabled and locked once disabled.
        QTest::newRow("disabled date picker") << "line" << true << false << true << true;
    }
    void fieldsThatTakeNoTypingLookLocked()
    {
        QFETCH(QString, kind);
        QFETCH(bool, readOnly);
        QFETCH(bool, enabled);
        QFETCH(bool, picker);
        QFETCH(bool, locked);
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        QWidget* field = nullptr;
        if (kind == QLatin1String("line")) {
            auto* line = new QLineEdit;
            line->setReadOnly(readOnly);
            // The role goes on before the field is first shown, so it is in place when the field
            // is first styled.
            if (picker)
                line->setProperty("role", QStringLiteral("picker"));
            field = line;
        } else if (kind == QLatin1String("text")) {
            auto* text = new QPlainTextEdit;
            text->setReadOnly(readOnly);
            field = text;
        } else {
            field = new QComboBox;
        }
        field->setEnabled(enabled);
        field->setMinimumWidth(200);
        // The layout hands the field to the window, which deletes it at the end of the test.
        layout->addWidget(field);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        const QColor fill = fillOf(*field);
        const QColor expected = locked ? Theme::lockedField : QColor(Qt::white);
        QVERIFY2(near(fill, expected), qPrintable(describe(fill)));
    }

    void aDisabledFieldsTextIsGrey()
    {
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        // Thick upright strokes leave some pixels in the full text colour; thin ones could be
        // blended with the fill by smoothing.
        auto* field = new QLineEdit(QStringLiteral("MMMMMMMM"));
        // No blinking cursor among the letters.
        field->setFocusPolicy(Qt::NoFocus);
        layout->addWidget(field);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Four pixels off each side keep the border out of the search, where it could pass for the
        // darkest text.
        const QRect inside = field->rect().adjusted(4, 4, -4, -4);
        const QColor enabledText = darkest(field->grab().toImage(), inside);
        QVERIFY2(near(enabledText, Theme::text), qPrintable(describe(enabledText)));
        field->setEnabled(false);
        // The same field is grabbed again over the same area, so only its enabled state differs
        // from the first sample.
        const QColor text = darkest(field->grab().toImage(), inside);
        QVERIFY2(near(text, Theme::fieldLabel), qPrintable(describe(text)));
    }

    void passwordsAreHiddenAsBullets()
    {
        QLineEdit field;
        field.setEchoMode(QLineEdit::Password);
        field.setText(QStringLiteral("demo-7"));
        field.show();
        // One bullet for each of the six characters. The text shown is compared, since the stored
        // text stays readable in password mode.
        QCOMPARE(field.displayText(), QString(6, QChar(u'\u2022')));
    }

    // The current entry of an open drop-down list, and the one under the
    // pointer, are drawn in the selection colours, not white on white.
    void theDropDownListShowsItsCurrentEntry()
    {
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* box = new QComboBox;
        box->addItems({QStringLiteral("All"), QStringLiteral("Completed"), QStringLiteral("In progress")});
        // The middle entry is current, so a highlight that merely falls on the first row would not
        // pass.
        box->setCurrentIndex(1);
        layout->addWidget(box);
        window.resize(300, 100);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        box->showPopup();
        QAbstractItemView* list = box->view();
        QTRY_VERIFY(list->isVisible());

        // Gives an empty string when the row looks right and a description of the fault otherwise,
        // so comparing with an empty string prints the reason.
        const auto check = [list](int row) {
            const QImage shown = list->viewport()->grab().toImage();
            // Clipped to the grabbed picture, so a row partly out of view is not sampled outside
            // it.
            const QRect entry = list->visualRect(list->model()->index(row, 0)) & shown.rect();
            // Near the right end, past these short entries' text, the pixel shows the bare fill.
            const QColor fill = shown.pixelColor(entry.right() - 3, entry.center().y());
            if (!near(fill, Theme::secondary))
                return QStringLiteral("row %1 is filled %2").arg(row).arg(describe(fill));
            // Its text stands out of the fill in white.
            int light = 0;
            // Scans one line of pixels through the middle of the row, where the letters cross it;
            // a single near-white pixel is enough.
            for (int x = entry.left(); x < entry.right(); ++x)
                light += near(shown.pixelColor(x, entry.center().y()), Qt::white) ? 1 : 0;
            return light > 0 ? QString() : QStringLiteral("row %1 shows no white text").arg(row);
        };
        QCOMPARE(list->currentIndex().row(), 1);
        QCOMPARE(check(1), QString());
        // Hovering moves the highlight.
        const QRect other = list->visualRect(list->model()->index(2, 0));
        QTest::mouseMove(list->viewport(), other.center());
        // The list handles the move through events, so the test waits for the current row to go
        // from 1 to 2 before it grabs the picture.
        QTRY_COMPARE(list->currentIndex().row(), 2);
        QCOMPARE(check(2), QString());
        box->hidePopup();
    }

    // The pages give their message bars their own names; the bar keeps its dark box.
    void aRenamedMessageBarKeepsItsBox_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("as made") << QString();
        QTest::newRow("finance") << "finance-message";
        QTest::newRow("profile") << "profile-message";
    }
    void aRenamedMessageBarKeepsItsBox()
    {
        QFETCH(QString, name);
        QWidget page;
        page.resize(600, 400);
        auto* bar = new MessageBar(&page);
        // An empty name leaves the bar with whatever name it was made with, as the reference case.
        if (!name.isEmpty())
            bar->setObjectName(name);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        bar->showMessage(QStringLiteral("Unable to open the document"));
        // The whole page is grabbed, not the bar, because the bar's geometry is given in its
        // parent's coordinates.
        const QImage shown = page.grab().toImage();
        const QRect box = bar->geometry();
        const QColor fill = shown.pixelColor(box.left() + 8, box.center().y());
        QVERIFY2(near(fill, QColor(0x32, 0x32, 0x32)), qPrintable(describe(fill)));
        const auto* text = bar->findChild<QLabel*>();
        QVERIFY(text);
        // The label's position is relative to its own parent, so it is mapped to the page to match
        // the picture.
        const QRect textArea(text->mapTo(&page, QPoint(0, 0)), text->size());
        bool white = false;
        // Both loops stop at the first near-white pixel, which proves the message is drawn in
        // white on the dark box.
        for (int x = textArea.left(); x <= textArea.right() && !white; ++x) {
            for (int y = textArea.top(); y <= textArea.bottom() && !white; ++y)
                white = near(shown.pixelColor(x, y), Qt::white);
        }
        QVERIFY(white);
    }
};

QTEST_MAIN(TestWidgetLooks)
#include "test_widget_looks.moc"
