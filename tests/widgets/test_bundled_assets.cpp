/*
 * Checks that the icon font and the PNG images built into the program are complete and work
 * without help from the system. The font must be the one really used and hold a glyph for each
 * listed icon, and images must load without bringing in a Qt image plugin, which is checked by
 * looking at the libraries in the process before and after.
 */
#include "widgets/country_label.h"
#include "widgets/material_icon.h"
#include "widgets/png_resource.h"

#include <QFile>
#include <QFontInfo>
#include <QImage>
#include <QRawFont>
#include <QTest>
#ifdef Q_OS_LINUX
#include <link.h>
#endif

namespace {

// Image plugins the process has loaded so far (known on Linux only).
QStringList loadedImagePlugins()
{
    // Goes through the shared objects loaded in the process and keeps those in an imageformats
    // directory. On other systems the list stays empty.
    QStringList found;
#ifdef Q_OS_LINUX
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) {
            const QString path = QString::fromLocal8Bit(info->dlpi_name);
            if (path.contains(QLatin1String("/imageformats/")))
                static_cast<QStringList*>(data)->append(path);
            // Zero lets the walk go on; any other value would end it at the first library.
            return 0;
        },
        &found);
#endif
    return found;
}

} // namespace

class TestBundledAssets : public QObject {
    Q_OBJECT

private slots:
    void iconFontHasEveryGlyphUnderItsOwnName()
    {
        const QString family = MaterialIcon::family();
        QCOMPARE(family, QStringLiteral("Vardeno Icons"));
        // A Material Icons font installed on the system must not stand in for it.
        QFont font(family);
        font.setPixelSize(24);
        // QFont repeats the name it was given, while QFontInfo tells which font was matched.
        QCOMPARE(QFontInfo(font).family(), family);

        QFile file(QStringLiteral(":/assets/icons/VardenoIcons.ttf"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Built from the file's own bytes, so no other font can supply a missing glyph.
        const QRawFont raw(file.readAll(), 24);
        QVERIFY(raw.isValid());
        for (const MaterialIcon::Glyph glyph : MaterialIcon::allGlyphs)
            QVERIFY2(raw.supportsCharacter(QChar(char16_t(glyph))), qPrintable(QString::number(glyph, 16)));
    }

    void iconsAreDrawn()
    {
        const QImage image = MaterialIcon::icon(MaterialIcon::send, Qt::black, 24).pixmap(24, 24).toImage();
        int inked = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                inked += qAlpha(image.pixel(x, y)) > 128;
        }
        // At a pixel ratio of 1 the image has 24 x 24 = 576 pixels, of which more than 20 must be
        // mostly opaque.
        QVERIFY2(inked > 20, qPrintable(QString::number(inked)));
    }

    void pngResourcesLoadWithoutImagePlugins()
    {
        // Must hold before the first load, or the comparison at the end would prove nothing about
        // PngResource.
        QVERIFY(loadedImagePlugins().isEmpty());
        const QPixmap logo = PngResource::load(QStringLiteral(":/assets/vardeno.png"));
        QCOMPARE(logo.size(), QSize(256, 256));
        const QPixmap flag = PngResource::load(CountryLabel::flagPath(QStringLiteral("PT")));
        QVERIFY(!flag.isNull());
        QVERIFY(PngResource::load(QStringLiteral(":/assets/missing.png")).isNull());
        // A file that exists but is no PNG gives a null pixmap, just as a missing one does.
        QVERIFY(PngResource::load(QStringLiteral(":/assets/icons/VardenoIcons.ttf")).isNull());
        QCOMPARE(loadedImagePlugins(), QStringList());
    }
};

QTEST_MAIN(TestBundledAssets)
#include "test_bundled_assets.moc"
