// The reference for the command-line modes: the least a Qt program does to
// print one line and exit.
#include <QCoreApplication>

#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    std::printf("%s %s\n", qPrintable(QCoreApplication::applicationName()), qVersion());
    return 0;
}
