#include "devices/ADXDeviceStorage.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zelcor"));
    // Addressable panel objects keep their loop devices.
    zel::TADXDeviceStorage::Install();
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Zelcor"));
    window.resize(1024, 700);
    window.show();
    return app.exec();
}
