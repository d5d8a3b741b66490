#include "main_window.h"

#include "shell/app.h"
#include "shell/shell.h"
#include "widgets/png_resource.h"

#include <QGuiApplication>
#include <QScreen>

static_assert(MainWindow::minimumContentSize.width() < Shell::wideWidth,
              "a window at its minimum width must be able to show the shell's narrow layout");

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent)
{
    setWindowTitle(QStringLiteral("Vardeno"));
    setWindowIcon(QIcon(PngResource::load(QStringLiteral(":/assets/vardeno.png"))));
    setCentralWidget(new App(this));
    setMinimumSize(minimumContentSize);
    resize(initialContentSize);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame(QPoint(), initialContentSize);
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}
