// The toolkit's floor for start-up: a Qt Widgets program that opens an empty
// window of the app's size and leaves once it is shown, as Vardeno does with
// --quit-after-show.

#include <QApplication>
#include <QTimer>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QWidget window;
    window.resize(1194, 834);
    window.show();
    QTimer::singleShot(0, &application, [] { QCoreApplication::quit(); });
    return application.exec();
}
