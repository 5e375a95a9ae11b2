// Gloamreach: cross a dungeon of 5 x 5 rooms from west to east in ten minutes.
#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Gloamreach"));
    window.setFixedSize(334, 263);
    window.show();
    return QApplication::exec();
}
