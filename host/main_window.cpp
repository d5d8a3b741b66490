#include "main_window.h"

#include "platform/platform.h"
#include "shell/app.h"
#include "shell/shell.h"
#include "widgets/png_resource.h"
#include "window_placement.h"
#include "x11_activation.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>

static_assert(MainWindow::minimumContentSize.width() < Shell::wideWidth,
              "a window at its minimum width must be able to show the shell's narrow layout");

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent)
{
    setWindowTitle(QStringLiteral("Vardeno"));
    setWindowIcon(QIcon(PngResource::load(QStringLiteral(":/assets/vardeno.png"))));
    setMinimumSize(minimumContentSize);
    resize(initialContentSize);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame(QPoint(), initialContentSize);
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    // The place of the last quit, when it is still on a screen.
    std::optional<QString> stored;
    try {
        stored = Platform::preferences().string(QLatin1String(WindowPlacement::key));
    } catch (const std::exception&) {
        // An unreadable store: the first size and place.
    }
    WindowPlacement::restore(*this, stored);
    root = new App(this);
    setCentralWidget(root);
}

void MainWindow::bringToFront()
{
    // Un-minimised to the state it had (a maximised window stays maximised).
    if (isMinimized())
        setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    show();
    raise();
    activateWindow();
    // Qt's request may carry an older time than the focus change it should
    // undo; on X11 it goes out again as the user's own.
    X11Activation::activate(*this);
}

void MainWindow::rememberPlacement()
{
    try {
        Platform::preferences().setString(QLatin1String(WindowPlacement::key), WindowPlacement::save(*this));
    } catch (...) {
        // A read-only or full settings folder: the next start is centred.
    }
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    rememberPlacement();
    QMainWindow::closeEvent(event);
}
