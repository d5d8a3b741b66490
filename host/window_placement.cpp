/*
 * Decides whether a stored window place may be used again and hands it to Qt if so. restore()
 * passes the stored text and the present screens to usable(), which decodes the base64, lets
 * read() parse the record and lets onScreen() judge its title bar. The parsed record serves only
 * that judgement: Qt gets the decoded bytes unchanged.
 */
#include "window_placement.h"

#include <QDataStream>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace {

// QWidget::saveGeometry's mark and the last format version it writes.
constexpr quint32 magicNumber = 0x1D9D0CB;
constexpr quint16 lastMajorVersion = 3;

} // namespace

std::optional<WindowPlacement::Saved> WindowPlacement::read(const QByteArray& saved)
{
    QDataStream stream(saved);
    // The stream version is fixed to the one saveGeometry writes with, so the fields are read the
    // same way under a later Qt.
    stream.setVersion(QDataStream::Qt_4_0);
    quint32 magic = 0;
    quint16 major = 0;
    quint16 minor = 0;
    stream >> magic >> major >> minor;
    if (stream.status() != QDataStream::Ok || magic != magicNumber || major < 1 || major > lastMajorVersion)
        return std::nullopt;

    Saved result;
    qint32 screen = 0;
    quint8 maximized = 0;
    quint8 fullScreen = 0;
    stream >> result.frame >> result.normal >> screen >> maximized >> fullScreen;
    // The screen width is not used, but it must be read to reach the client rectangle behind it.
    if (major > 1) {
        qint32 screenWidth = 0;
        stream >> screenWidth;
    }
    if (major > 2)
        stream >> result.client;
    if (stream.status() != QDataStream::Ok)
        return std::nullopt;
    if (!result.frame.isValid())
        return std::nullopt;
    // With equal rectangles titleBar() finds no decoration and falls back to the nominal height.
    if (major < 3 || !result.client.isValid())
        result.client = result.frame;
    result.screen = screen;
    result.maximized = maximized != 0;
    result.fullScreen = fullScreen != 0;
    return result;
}

QRect WindowPlacement::titleBar(const Saved& saved)
{
    // A frame top of 100 and a client top of 130 give a bar 30 high; equal tops give 24.
    const int decoration = saved.client.top() - saved.frame.top();
    const int height = decoration > 0 ? decoration : nominalTitleBarHeight;
    return QRect(saved.frame.left(), saved.frame.top(), saved.frame.width(), height);
}

bool WindowPlacement::onScreen(const Saved& saved, const QList<QRect>& availableScreens)
{
    const QRect bar = titleBar(saved);
    const int neededWidth = std::min(reachableTitleBarWidth, bar.width());
    // Rounded up: a bar 31 high needs 16. Both measures must be met on one screen, as pieces on
    // two screens are not added up.
    const int neededHeight = (bar.height() + 1) / 2;
    return std::any_of(availableScreens.begin(), availableScreens.end(), [&](const QRect& screen) {
        const QRect shared = bar.intersected(screen);
        return shared.height() >= neededHeight && shared.width() >= neededWidth;
    });
}

std::optional<QByteArray> WindowPlacement::usable(const std::optional<QString>& stored,
                                                  const QList<QRect>& availableScreens)
{
    if (!stored)
        return std::nullopt;
    // Decoding stops at a bad character instead of skipping it, so damaged text counts as nothing
    // stored.
    const auto decoded = QByteArray::fromBase64Encoding(stored->trimmed().toLatin1(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return std::nullopt;
    const auto saved = read(*decoded);
    if (!saved || !onScreen(*saved, availableScreens))
        return std::nullopt;
    return *decoded;
}

QList<QRect> WindowPlacement::availableScreens()
{
    QList<QRect> areas;
    for (const QScreen* screen : QGuiApplication::screens())
        areas << screen->availableGeometry();
    return areas;
}

bool WindowPlacement::restore(QWidget& window, const std::optional<QString>& stored)
{
    const auto bytes = usable(stored, availableScreens());
    if (!bytes)
        return false;
    // Qt refuses bytes saved on a screen of another scale, and moves a window
    // partly off its screen fully onto it.
    return window.restoreGeometry(*bytes);
}

QString WindowPlacement::save(const QWidget& window) { return QString::fromLatin1(window.saveGeometry().toBase64()); }
