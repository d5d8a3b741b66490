#include "main_window.h"

#include "shell/app.h"
#include "widgets/png_resource.h"

#include <QGuiApplication>
#include <QScreen>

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
