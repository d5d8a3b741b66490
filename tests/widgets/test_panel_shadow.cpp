#include "platform_fixture.h"
#include "transports/summary_page.h"
#include "widgets/shadow_nine_patch.h"
#include "widgets/theme.h"

#include <QApplication>
#include <QFrame>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QVBoxLayout>
#include <cmath>

namespace {

// What the window shows now: the offscreen platform keeps each window's
// backing store, so a shadow left behind by a missed repaint stays in it.
QImage onScreen(QWidget& window)
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    return window.screen()->grabWindow(window.winId()).toImage();
}

// How much darker than the page's background a point of the window is.
int darkening(const QImage& shown, QPoint at)
{
    return Theme::background.red() - qRed(shown.pixel(at));
}

// The points just under a panel, beside it and out of the shadow's reach, in
// the window's coordinates.
QPoint under(const QWidget& panel) { return panel.mapTo(panel.window(), QPoint(panel.width() / 2, panel.height() + 1)); }
QPoint beside(const QWidget& panel) { return panel.mapTo(panel.window(), QPoint(panel.width() + 1, panel.height() / 2)); }
QPoint beyondReach(const QWidget& panel)
{
    return panel.mapTo(panel.window(),
                       QPoint(panel.width() / 2, panel.height() + Theme::shadowOffset.y() + Theme::shadowBlur + 1));
}

// A shadow painted into an image of `size` logical pixels at that ratio; its
// alpha channel is the shadow.
QImage painted(const ShadowNinePatch& shadow, QSize size, qreal ratio, const QRect& shape,
               const QRect& opaqueOver = QRect())
{
    QImage image(QSize(qCeil(size.width() * ratio), qCeil(size.height() * ratio)), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    shadow.paint(painter, shape, opaqueOver);
    return image;
}

} // namespace

class TestPanelShadow : public QObject {
    Q_OBJECT

    struct Scene {
        QWidget window;
        QWidget* left = nullptr;
        QWidget* right = nullptr;
        QFrame* panel = nullptr;
    };

    // A window with two plain areas side by side; the panel is made before it
    // has a parent, as the pages make theirs, then placed in the left area.
    static std::unique_ptr<Scene> scene()
    {
        auto made = std::make_unique<Scene>();
        made->window.resize(600, 300);
        made->left = new QWidget(&made->window);
        made->left->setGeometry(0, 0, 300, 300);
        made->right = new QWidget(&made->window);
        made->right->setGeometry(300, 0, 300, 300);
        made->panel = new QFrame;
        Theme::makePanel(made->panel);
        made->panel->setParent(made->left);
        made->panel->setGeometry(40, 40, 200, 100);
        made->window.show();
        if (!QTest::qWaitForWindowExposed(&made->window))
            qWarning("the window was not exposed");
        return made;
    }

private slots:
    void initTestCase() { Theme::apply(*qApp); }

    void panelCastsItsShadowOnItsParent()
    {
        const auto made = scene();
        QFrame* panel = made->panel;
        QVERIFY(!panel->graphicsEffect());
        const QImage shown = onScreen(made->window);
        QCOMPARE(darkening(shown, QPoint(5, 5)), 0);
        // Dropped 2 down: darkest under the panel, fainter beside it, gone past its reach.
        QVERIFY2(darkening(shown, under(*panel)) >= 8, qPrintable(QString::number(darkening(shown, under(*panel)))));
        QVERIFY2(darkening(shown, beside(*panel)) >= 3, qPrintable(QString::number(darkening(shown, beside(*panel)))));
        QVERIFY(darkening(shown, under(*panel)) > darkening(shown, beside(*panel)));
        QCOMPARE(darkening(shown, beyondReach(*panel)), 0);
        // The panel itself stays white.
        QCOMPARE(shown.pixel(panel->mapTo(&made->window, QPoint(100, 50))), qRgb(255, 255, 255));
    }

    void shadowFollowsThePanel_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("staysShown");
        QTest::newRow("moved") << "move" << true;
        QTest::newRow("made shorter") << "resize" << true;
        QTest::newRow("moved to another parent") << "reparent" << true;
        QTest::newRow("hidden") << "hide" << false;
        QTest::newRow("deleted") << "delete" << false;
    }
    void shadowFollowsThePanel()
    {
        QFETCH(QString, change);
        QFETCH(bool, staysShown);
        const auto made = scene();
        QPointer<QFrame> panel = made->panel;
        const QPoint before = under(*panel);
        QVERIFY(darkening(onScreen(made->window), before) > 0);

        if (change == QLatin1String("move")) {
            panel->move(40, 160);
        } else if (change == QLatin1String("resize")) {
            panel->resize(200, 60);
        } else if (change == QLatin1String("reparent")) {
            panel->setParent(made->right);
            panel->move(40, 100);
            panel->show();
        } else if (change == QLatin1String("hide")) {
            panel->hide();
        } else {
            delete panel;
        }

        // Nothing of the old shadow is left behind on the window.
        QTRY_COMPARE(darkening(onScreen(made->window), before), 0);
        if (!staysShown)
            return;
        QTRY_VERIFY(darkening(onScreen(made->window), under(*panel)) >= 8);
        QCOMPARE(darkening(onScreen(made->window), beyondReach(*panel)), 0);

        // And it comes back with the panel.
        panel->hide();
        QTRY_COMPARE(darkening(onScreen(made->window), under(*panel)), 0);
        panel->show();
        QTRY_VERIFY(darkening(onScreen(made->window), under(*panel)) >= 8);
    }

    void summaryTilesCastPaintedShadows()
    {
        PlatformFixture platform;
        platform.server->enqueueXml(soapReply(
            "<Sumario><Resumo>42</Resumo><Transportes>12</Transportes><Proximos>3</Proximos></Sumario>"
            "<Graficos><Grafico>Todos</Grafico><Carga>Paletes</Carga><Valor>3</Valor></Graficos>"));
        SummaryPage page(StringMap{{"Sessao", "11111111-2222-3333-4444-555555555555"}, {"Level", "7"}, {"Lingua", "GB"}},
                         [] {}, [](int) {});
        page.resize(1000, 800);
        page.show();
        QTRY_VERIFY(!page.isLoading());

        QList<QWidget*> panels;
        for (QWidget* widget : page.findChildren<QWidget*>()) {
            if (widget->property("role").toString() == QLatin1String("panel"))
                panels << widget;
        }
        QVERIFY(panels.size() >= 9 + 3);
        for (QWidget* panel : panels)
            QVERIFY2(!panel->graphicsEffect(), qPrintable(panel->objectName()));
        auto* tile = page.findChild<QWidget*>("summary-tile-Transportes");
        QVERIFY(tile);
        QTRY_VERIFY(darkening(onScreen(page), under(*tile)) >= 8);
    }

    // The nine pieces put together are the whole shape blurred at once, at
    // every pixel ratio: no seams, no gaps, nothing out of place. Under a
    // panel painted over it, only what the panel hides may be missing; its
    // rounded corners show the shadow whole.
    void piecesMakeTheWholeShadow_data()
    {
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<bool>("underPanel");
        for (const qreal ratio : {1.0, 1.5, 2.0}) {
            QTest::addRow("%.1f, bare", ratio) << ratio << false;
            QTest::addRow("%.1f, under a panel", ratio) << ratio << true;
        }
    }
    void piecesMakeTheWholeShadow()
    {
        QFETCH(qreal, ratio);
        QFETCH(bool, underPanel);
        const ShadowNinePatch shadow(Qt::black, 8, 10);
        const QRect shape(20, 20, 160, 90);
        const QRect panel = shape.translated(0, -2);
        const QImage pieces = painted(shadow, QSize(200, 130), ratio, shape, underPanel ? panel : QRect());
        const QImage whole = shadow.blurredShape(QSize(qRound(160 * ratio), qRound(90 * ratio)), ratio);
        const int pad = qRound(8 * ratio);
        const QPoint origin(qRound(20 * ratio) - pad, qRound(20 * ratio) - pad);
        // The panel's device pixels but for its rounded corners: a cross.
        const QRectF hidden(panel.topLeft() * ratio, panel.size() * ratio);
        const qreal rounding = 10 * ratio;
        const auto hiddenByPanel = [&](int x, int y) {
            const QRectF pixel(x, y, 1, 1);
            return underPanel
                && (hidden.adjusted(rounding, 0, -rounding, 0).contains(pixel)
                    || hidden.adjusted(0, rounding, 0, -rounding).contains(pixel));
        };
        int worst = 0;
        QPoint worstAt;
        for (int y = 0; y < pieces.height(); ++y) {
            for (int x = 0; x < pieces.width(); ++x) {
                if (hiddenByPanel(x, y))
                    continue;
                const QPoint inWhole = QPoint(x, y) - origin;
                const int expected = whole.rect().contains(inWhole) ? qAlpha(whole.pixel(inWhole)) : 0;
                const int difference = std::abs(qAlpha(pieces.pixel(x, y)) - expected);
                if (difference > worst) {
                    worst = difference;
                    worstAt = QPoint(x, y);
                }
            }
        }
        QVERIFY2(worst <= 1, qPrintable(QStringLiteral("%1 at (%2, %3)").arg(worst).arg(worstAt.x()).arg(worstAt.y())));
    }

    // A screen with more pixels per unit shows the same shadow, only finer.
    void shadowKeepsItsSizeAtEveryPixelRatio_data()
    {
        QTest::addColumn<qreal>("ratio");
        QTest::newRow("1.5") << 1.5;
        QTest::newRow("2") << 2.0;
        QTest::newRow("3") << 3.0;
    }
    void shadowKeepsItsSizeAtEveryPixelRatio()
    {
        QFETCH(qreal, ratio);
        const ShadowNinePatch shadow(Qt::black, 8, 10);
        const QRect shape(20, 20, 160, 90);
        const QImage plain = painted(shadow, QSize(200, 130), 1, shape);
        const QImage fine = painted(shadow, QSize(200, 130), ratio, shape);
        // Across the bottom edge and out through a corner, unit by unit.
        for (int distance = -6; distance <= 10; ++distance) {
            for (const QPoint at : {QPoint(100, 110 + distance), QPoint(180 + distance, 110 + distance)}) {
                const int expected = qAlpha(plain.pixel(at));
                // The device pixel at the middle of that unit.
                const int seen = qAlpha(fine.pixel(qFloor((at.x() + 0.5) * ratio), qFloor((at.y() + 0.5) * ratio)));
                QVERIFY2(std::abs(seen - expected) <= 24,
                         qPrintable(QStringLiteral("%1 units out at (%2, %3): %4 against %5")
                                        .arg(distance).arg(at.x()).arg(at.y()).arg(seen).arg(expected)));
            }
        }
    }
};

QTEST_MAIN(TestPanelShadow)
#include "test_panel_shadow.moc"
