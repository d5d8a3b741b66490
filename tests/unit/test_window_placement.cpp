/*
 * Checks how a saved window place is read back, judged and applied. Most cases are byte arrays
 * built here in the layout of QWidget::saveGeometry, turned into base64 text and given to
 * WindowPlacement::usable with a made-up list of screens, so no second monitor is needed. The
 * remaining tests use real windows: one ties the hand-built layout to what Qt writes, the others
 * send a place through save and restore, or check that a refused place leaves the window
 * untouched.
 */
#include "window_placement.h"

#include <QApplication>
#include <QDataStream>
#include <QScreen>
#include <QTest>
#include <QWidget>

// Needed for std::optional<QString> to be a column type of the test table.
Q_DECLARE_METATYPE(std::optional<QString>)

namespace {

// Bytes as QWidget::saveGeometry writes them (format version 3, or 2 without
// the contents' rectangle).
QByteArray saved(const QRect& frame, const QRect& client, bool maximized = false, quint16 version = 3, int screenWidth = 1920)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    // Pins how a QRect is encoded, as four 32-bit numbers, whatever Qt version runs the test.
    stream.setVersion(QDataStream::Qt_4_0);
    // The order and the width of each value are the format, hence the explicit casts. This part
    // takes 46 bytes; version 2 adds 4 for the screen width and version 3 another 16 for the
    // rectangle.
    stream << quint32(0x1D9D0CB) << version << quint16(0) << frame << client << qint32(0) << quint8(maximized ? 1 : 0)
           << quint8(0);
    if (version > 1)
        stream << qint32(screenWidth);
    if (version > 2)
        stream << client;
    return bytes;
}

// A window at (x, y) with a 30-pixel title bar and 1-pixel borders.
QByteArray framed(int x, int y, int width = 1194, int height = 834, bool maximized = false)
{
    // The frame is 2 wider for the side borders and 31 taller for title bar and bottom border:
    // 1194 by 834 becomes 1196 by 865.
    return saved(QRect(x, y, width + 2, height + 31), QRect(x + 1, y + 30, width, height), maximized);
}

QString text(const QByteArray& bytes) { return QString::fromLatin1(bytes.toBase64()); }

} // namespace

// The checks that decide whether the window opens where it was left or, off
// every screen or unreadable, centred at its first size.
class TestWindowPlacement : public QObject {
    Q_OBJECT

private slots:
    void usesOnlyAPlaceOnAScreen_data()
    {
        QTest::addColumn<std::optional<QString>>("stored");
        QTest::addColumn<QList<QRect>>("screens");
        QTest::addColumn<bool>("usable");

        const QList<QRect> one{QRect(0, 0, 1920, 1050)};
        const QList<QRect> two{QRect(0, 0, 1920, 1050), QRect(1920, 0, 1280, 1024)};
        QTest::newRow("on screen") << std::optional(text(framed(100, 80))) << one << true;
        // In this row and the next, 1918 + 2 and 1019 + 31 give a frame of exactly 1920 by 1050,
        // the whole screen.
        QTest::newRow("maximised on screen") << std::optional(text(framed(0, 0, 1918, 1019, true))) << one << true;
        QTest::newRow("at the very edges") << std::optional(text(framed(0, 0, 1918, 1019))) << one << true;
        QTest::newRow("off to the right") << std::optional(text(framed(2500, 80))) << one << false;
        QTest::newRow("off to the left") << std::optional(text(framed(-1500, 80))) << one << false;
        QTest::newRow("below the screen") << std::optional(text(framed(100, 1200))) << one << false;
        QTest::newRow("on a second screen") << std::optional(text(framed(2100, 50))) << two << true;
        QTest::newRow("on a second screen now unplugged") << std::optional(text(framed(2100, 50))) << one << false;
        // Of the 1196 pixels of title bar, 320 remain on the screen (1920 - 1600), and that is
        // enough; at x = 1850 further down only 70 remain and the place is refused.
        QTest::newRow("partly visible, title bar reachable") << std::optional(text(framed(1600, 300))) << one << true;
        QTest::newRow("partly visible, title bar above the screen")
            << std::optional(text(framed(100, -400))) << one << false;
        // With a title bar 30 pixels high, y = -10 leaves 20 of them visible and y = -25 only 5.
        QTest::newRow("title bar a little above the screen") << std::optional(text(framed(100, -10))) << one << true;
        QTest::newRow("title bar mostly above the screen") << std::optional(text(framed(100, -25))) << one << false;
        QTest::newRow("only a corner of the title bar on screen")
            << std::optional(text(framed(1850, 300))) << one << false;
        // The usable area starts at 32, so of the title bar at 10 to 39 only 8 rows are visible.
        QTest::newRow("under a top panel") << std::optional(text(framed(100, 10))) << QList<QRect>{QRect(0, 32, 1920, 1018)}
                                           << false;
        QTest::newRow("no frame (no window manager)")
            << std::optional(text(saved(QRect(40, 30, 1000, 700), QRect(40, 30, 1000, 700)))) << one << true;
        QTest::newRow("format version 2") << std::optional(text(saved(QRect(40, 30, 1000, 700), QRect(40, 30, 1000, 700),
                                                                      false, 2)))
                                          << one << true;
        QTest::newRow("nothing stored") << std::optional<QString>() << one << false;
        QTest::newRow("empty text") << std::optional(QString()) << one << false;
        // The length is given because the first byte is NUL, where a plain C string would end.
        QTest::newRow("garbage bytes") << std::optional(text(QByteArray("\x00\xff\x13garbage\x01", 12))) << one << false;
        QTest::newRow("not base64") << std::optional(QStringLiteral("@@ not base64 ##")) << one << false;
        // 20 bytes end inside the frame rectangle, which takes bytes 8 to 23.
        QTest::newRow("cut short") << std::optional(text(framed(100, 80).left(20))) << one << false;
        // Laid out like version 3; the number alone makes it refused.
        QTest::newRow("a later format") << std::optional(text(saved(QRect(40, 30, 1000, 700), QRect(40, 30, 1000, 700),
                                                                    false, 4)))
                                        << one << false;
        QTest::newRow("an empty window") << std::optional(text(saved(QRect(40, 30, 0, 0), QRect(40, 30, 0, 0)))) << one
                                         << false;
        QTest::newRow("no screens") << std::optional(text(framed(100, 80))) << QList<QRect>() << false;
    }

    void usesOnlyAPlaceOnAScreen()
    {
        QFETCH(std::optional<QString>, stored);
        QFETCH(QList<QRect>, screens);
        QFETCH(bool, usable);
        QCOMPARE(WindowPlacement::usable(stored, screens).has_value(), usable);
    }

    void readsWhatSaveGeometryWrites()
    {
        QWidget window;
        window.resize(500, 400);
        window.move(60, 40);
        window.show();
        // The frame around the window is known only once the window system has shown it.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const auto read = WindowPlacement::read(window.saveGeometry());
        QVERIFY(read);
        QCOMPARE(read->frame, window.frameGeometry());
        QCOMPARE(read->client, window.geometry());
        QVERIFY(!read->maximized);
        QVERIFY(WindowPlacement::onScreen(*read, WindowPlacement::availableScreens()));
    }

    void aRestoredWindowTakesTheSavedPlaceAndState()
    {
        QString stored;
        QRect placed;
        {
            QWidget window;
            window.setGeometry(70, 50, 420, 310);
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            placed = window.geometry();
            stored = WindowPlacement::save(window);
        }
        QWidget again;
        // Another size than the saved one, so that equal geometry at the end has to come from
        // restore.
        again.resize(300, 200);
        QVERIFY(WindowPlacement::restore(again, stored));
        again.show();
        QVERIFY(QTest::qWaitForWindowExposed(&again));
        QCOMPARE(again.geometry(), placed);

        QString maximized;
        {
            QWidget window;
            window.setGeometry(70, 50, 420, 310);
            window.showMaximized();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            // The window system may report the state later than the exposure, so this waits for
            // it.
            QTRY_VERIFY(window.isMaximized());
            maximized = WindowPlacement::save(window);
        }
        QWidget big;
        QVERIFY(WindowPlacement::restore(big, maximized));
        big.show();
        QVERIFY(QTest::qWaitForWindowExposed(&big));
        QVERIFY(big.isMaximized());
        // Back from maximised, it has the size it had before.
        big.showNormal();
        QTRY_COMPARE(big.size(), QSize(420, 310));
    }

    void aWindowOffEveryScreenIsLeftAsItIs()
    {
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        QWidget window;
        window.setGeometry(10, 10, 300, 200);
        const QRect before = window.geometry();
        const QString offRight = text(framed(screen.right() + 500, 20, 300, 200));
        QVERIFY(!WindowPlacement::restore(window, offRight));
        QCOMPARE(window.geometry(), before);
        // Proper base64, but it decodes to three bytes, fewer than the header alone.
        QVERIFY(!WindowPlacement::restore(window, QStringLiteral("AAAA")));
        QCOMPARE(window.geometry(), before);
    }
};

QTEST_MAIN(TestWindowPlacement)
#include "test_window_placement.moc"
