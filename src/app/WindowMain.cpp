// The window side of the program, built as a module the program loads only
// when a window library is needed (see WindowEntry.h): the game itself, or a
// run card drawn off screen.
#include "app/WindowEntry.h"
#include "ui/GameDataText.h"
#include "ui/GameWindow.h"
#include "ui/GamepadControl.h"
#include "ui/RunCardCommand.h"
#include "ui/ScoreFormat.h"
#include "ui/desktop/DisplayCheck.h"
#include "ui/desktop/ExitSignals.h"
#include "ui/desktop/ScaleFactor.h"
#include "ui/desktop/VisibleText.h"
#include "ui/gamepad/SdlPadSource.h"
#include "ui/pixel/GameFont.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <cstdio>
#include <memory>
#include <utility>

namespace {

// Long enough for the title screen's first frame to be drawn.
constexpr int FirstFrameDelay = 200;
constexpr int NoDisplay = 1;

int play(int argc, char* argv[], gloam::StartChoice start)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    if (const auto problem = gloam::displayProblem(arguments)) {
        std::fprintf(stderr, "gloamreach: %s\n",
                     gloam::withVisibleControls(*problem).toLocal8Bit().constData());
        return NoDisplay;
    }

    // On a dense screen the picture grows by a whole factor, so the pixel art
    // stays sharp.
    gloam::UseWholeScaleFactors();
    auto guard = std::make_unique<gloam::DisplayStartGuard>();
    QApplication app(argc, argv);
    guard.reset();
    QApplication::setApplicationName(QStringLiteral("Gloamreach"));
    QApplication::setApplicationVersion(QStringLiteral(GLOAM_VERSION));
    // Matches dist/gloamreach.desktop, so a task bar shows the game's name and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("gloamreach"));

    // The title screen is drawn before the font configuration starts, where
    // the glyphs made at build time still hold on this machine.
    gloam::installGameFontsAfterFirstFrame();
    gloam::ExitSignals exitSignals;
    int status = 0;
    {
        gloam::GameWindow window(gloam::gameSeedsFor(start), std::make_unique<gloam::SoundPlayer>(),
                                 gloam::LocaleScoreFormatter());
        // A logout, a closed terminal or Ctrl+C ends the program as Exit does,
        // and so does a display that goes away: the running adventure is
        // stored as abandoned.
        QObject::connect(&exitSignals, &gloam::ExitSignals::exitRequested, &window.form(),
                         [&window] { window.exitGame(); });
        gloam::whenDisplayIsLost([&window] { window.keepGameAsDisplayIsLost(); });
        // Game controllers are looked for once the title screen is up, on a
        // thread of their own, so start-up waits for no controller; they
        // close the title screen as a key does.
        gloam::GamepadControl gamepad(window, std::make_unique<gloam::SdlPadSource>());
        QTimer::singleShot(FirstFrameDelay, &gamepad, &gloam::GamepadControl::start);
        // Shows the title screen, then the main window with the first game.
        if (const auto error = window.start(gloam::BuiltInGameData())) {
            QMessageBox::critical(nullptr, QStringLiteral("Gloamreach"),
                                  QString::fromStdString(error->message()));
            return 1;
        }
        // --replay: the replay plays over the first game's welcome question,
        // which Escape comes back to.
        if (start.replay)
            if (const auto why = window.watch(std::move(*start.replay)))
                QMessageBox::warning(&window.form(), QStringLiteral("Gloamreach"),
                                     QString::fromStdString(*why));
        // A signal already taken during the title screen has ended its
        // window; the main event loop is then not started at all.
        if (exitSignals.received() == 0)
            status = QApplication::exec();
        gloam::whenDisplayIsLost({});
    }
    // Every game is in the store now; a signal ends the program as it would
    // have without the game's handling.
    return exitSignals.finish(status);
}

} // namespace

extern "C" __attribute__((visibility("default"))) int
gloamreachWindowMain(int argc, char* argv[], gloam::WindowRequest* request)
{
    // The entry's type is the program's; a mismatch stops the build here.
    [[maybe_unused]] constexpr gloam::WindowEntry matches = &gloamreachWindowMain;
    if (request->action == gloam::WindowRequest::Action::Card)
        return gloam::saveRunCard(request->cardSource, request->cardFile, request->zoom, argc,
                                  argv);
    return play(argc, argv, std::move(request->start));
}
