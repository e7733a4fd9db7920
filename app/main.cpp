#include "gui/shell/MainWindow.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quillery"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/quillery.svg")));
    MainWindow window;
    window.show();
    return QApplication::exec();
}
