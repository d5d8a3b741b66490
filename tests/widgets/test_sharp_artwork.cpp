// Artwork stays sharp on screens of device pixel ratio 1.5 and 2: the flags and
// the logo are painted from files with enough pixels, scaled down for the
// ratio of the screen, never a small image blown up. The process runs as on a
// screen of ratio 2 (QT_SCALE_FACTOR, set before the application starts).

#include "platform_fixture.h"
#include "shell/login.h"
#include "widgets/country_label.h"
#include "widgets/flag_painter.h"
#include "widgets/sharp_pixmap.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QPainter>
#include <QTest>

namespace {

constexpr qreal screenRatio = 2.0;

// The mean difference of a picture on screen from the artwork, per colour
// channel (0–255), over the pixels the artwork covers whole (its rounded
// corners show what lies behind).
double difference(const QImage& shown, const QImage& artwork)
{
    const QImage a = shown.convertToFormat(QImage::Format_ARGB32);
    const QImage b = artwork.convertToFormat(QImage::Format_ARGB32);
    double sum = 0;
    int counted = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            if (qAlpha(q) < 255)
                continue;
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
            ++counted;
        }
    }
    return counted ? sum / (3.0 * counted) : 255.0;
}

// The artwork as it should look with `devicePixels`: made from all its pixels.
QImage sharp(const QString& path, QSize devicePixels)
{
    return QImage(path).scaled(devicePixels, Qt::KeepAspectRatio, Qt::SmoothTransformation).convertToFormat(QImage::Format_ARGB32);
}

// The artwork first made `logical` pixels big and then blown up to
// `devicePixels`, smoothly or by repeating pixels: the two ways it blurs.
QList<QImage> blownUp(const QString& path, QSize logical, QSize devicePixels)
{
    const QImage small = QImage(path).scaled(logical, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return {small.scaled(devicePixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation),
            small.scaled(devicePixels, Qt::IgnoreAspectRatio, Qt::FastTransformation)};
}

// Shown looks like the artwork made from all its pixels, and clearly more so
// than either blown-up picture does.
void verifySharp(const QImage& shown, const QString& path, QSize logical)
{
    const QImage truth = sharp(path, shown.size());
    QCOMPARE(truth.size(), shown.size());
    const double error = difference(shown, truth);
    for (const QImage& blurred : blownUp(path, logical, shown.size())) {
        const double blurError = difference(blurred, truth);
        QVERIFY2(error < blurError / 2,
                 qPrintable(QStringLiteral("%1 off the artwork, a blown-up picture %2").arg(error).arg(blurError)));
    }
}

} // namespace

class TestSharpArtwork : public QObject {
    Q_OBJECT

private slots:
    void theProcessRunsAtRatioTwo() { QCOMPARE(qApp->devicePixelRatio(), screenRatio); }

    void everyFlagHasThreeTimesThePixelsItIsShownAt()
    {
        const QStringList files = QDir(QStringLiteral(":/assets/flags")).entryList({QStringLiteral("*.png")});
        QVERIFY(files.contains(QStringLiteral("pt.png")));
        for (const QString& file : files) {
            const QSize size = QImageReader(QStringLiteral(":/assets/flags/") + file).size();
            QVERIFY2(size.width() >= 3 * 16 && size.height() >= 3 * 11,
                     qPrintable(QStringLiteral("%1 is %2 × %3").arg(file).arg(size.width()).arg(size.height())));
        }
    }

    void aCountryRowShowsItsFlagWithTheScreensPixels_data()
    {
        QTest::addColumn<QString>("code");
        for (const char* code : {"pt", "es", "gb", "ie", "se"})
            QTest::newRow(code) << QString::fromLatin1(code);
    }

    void aCountryRowShowsItsFlagWithTheScreensPixels()
    {
        QFETCH(QString, code);
        CountryLabel row(code.toUpper(), QStringLiteral("Lisboa"));
        row.show();
        auto* flag = row.findChild<QLabel*>(QStringLiteral("country-flag"));
        QVERIFY(flag);
        QCOMPARE(flag->size(), QSize(16, 11));
        const QImage shown = flag->grab().toImage();
        QCOMPARE(shown.size(), QSize(32, 22));
        verifySharp(shown, CountryLabel::flagPath(code), QSize(16, 11));
    }

    void aFlagPaintedInAListCellHasTheDevicesPixels_data()
    {
        QTest::addColumn<qreal>("ratio");
        QTest::newRow("1.5") << 1.5;
        QTest::newRow("2") << 2.0;
    }

    void aFlagPaintedInAListCellHasTheDevicesPixels()
    {
        QFETCH(qreal, ratio);
        QImage cell(QSize(120, 24) * ratio, QImage::Format_ARGB32);
        cell.setDevicePixelRatio(ratio);
        cell.fill(Qt::white);
        int taken = 0;
        {
            QPainter painter(&cell);
            taken = FlagPainter::paint(painter, QRect(0, 0, 120, 24), QStringLiteral("PT"), QFont());
        }
        QVERIFY(taken > FlagPainter::gap);
        const int flagWidth = taken - FlagPainter::gap;
        // The flag is FlagPainter::flagHeight units tall, centred on the line.
        const int top = QRect(0, 0, 120, 24).center().y() - FlagPainter::flagHeight / 2;
        const QPixmap expected = SharpPixmap::of(CountryLabel::flagPath(QStringLiteral("pt")), QSize(3 * FlagPainter::flagHeight, FlagPainter::flagHeight), ratio);
        const QImage flag = cell.copy(QRect(QPoint(0, top * ratio), expected.size()));
        verifySharp(flag, CountryLabel::flagPath(QStringLiteral("pt")), QSize(flagWidth, FlagPainter::flagHeight));
    }

    void theSignInLogoHasTheScreensPixels()
    {
        PlatformFixture fixture;
        Login login({[](const StringMap&) -> QCoro::Task<> { co_return; }, {}, {}, {}}, false, QStringLiteral("pt-PT"));
        login.resize(900, 834);
        login.show();
        auto* logo = login.findChild<QLabel*>(QStringLiteral("login-logo"));
        QVERIFY(logo);
        QTRY_VERIFY(logo->isVisible());
        const QImage shown = logo->grab().toImage();
        QCOMPARE(shown.devicePixelRatio(), screenRatio);
        // The logo is 82 units square in the middle of its label.
        const QRect square(QPoint((logo->width() - 82) / 2, (logo->height() - 82) / 2) * screenRatio, QSize(164, 164));
        verifySharp(shown.copy(square), QStringLiteral(":/assets/vardeno.png"), QSize(82, 82));
    }
};

int main(int argc, char* argv[])
{
    // As on a screen of ratio 2; the offscreen platform takes the factor too.
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication application(argc, argv);
    TestSharpArtwork test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "test_sharp_artwork.moc"
