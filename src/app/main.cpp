// Gloamreach: cross a dungeon of 5 x 5 rooms from west to east in ten minutes.
#include "core/Game.h"
#include "core/Random.h"
#include "ui/GameFont.h"
#include "ui/MainForm.h"
#include "ui/QtGameView.h"
#include "ui/SoundPlayer.h"

#include <QApplication>
#include <QFile>
#include <QIcon>
#include <QLocale>
#include <QMessageBox>

#include <string>

namespace {

// The score's digit grouping as the player's locale writes numbers.
gloam::NumberFormat localNumberFormat()
{
    const QLocale locale;
    gloam::NumberFormat format;
    format.groupSeparator = locale.groupSeparator().toStdString();
    format.negativeSign = locale.negativeSign().toStdString();
    return format;
}

std::string readGameData()
{
    QFile file(QStringLiteral(":/gamedata.txt"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll().toStdString();
}

} // namespace

int main(int argc, char* argv[])
{
    // On a dense screen the picture grows by a whole factor, so the pixel art
    // stays sharp.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::Round);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Gloamreach"));
    QApplication::setApplicationVersion(QStringLiteral(GLOAM_VERSION));
    // Matches dist/gloamreach.desktop, so a task bar shows the game's name and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("gloamreach"));
    // Every window carries the game's icon, the title screen too.
    QIcon icon;
    for (const int size : {16, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/images/icon_%1.png").arg(size), QSize(size, size));
    QApplication::setWindowIcon(icon);

    gloam::ClockRandom random;
    gloam::installGameFonts();
    const std::string gameData = readGameData();

    gloam::MainForm form;
    gloam::SoundPlayer sounds;
    gloam::QtGameView view(form, &sounds);
    gloam::Game game(view, random, localNumberFormat());
    form.setGame(&game);
    view.setGame(&game);
    game.state().Anchors = form.anchors();

    // Shows the title screen and sets up the first game.
    if (const auto error = game.Load(gameData)) {
        QMessageBox::critical(nullptr, QStringLiteral("Gloamreach"),
                              QString::fromStdString(error->message()));
        return 1;
    }

    form.showCentred();
    return QApplication::exec();
}
