#include "ui/GameWindow.h"

#include "records/Locations.h"
#include "replay/Codec.h"
#include "ui/KeyBindings.h"
#include "ui/RunCards.h"
#include "ui/desktop/Settings.h"
#include "ui/pixel/Pictures.h"
#include "ui/screen/OptionsMenu.h"
#include "ui/windows/ConfirmWindow.h"
#include "ui/windows/HighScoresWindow.h"
#include "ui/windows/KeysWindow.h"
#include "ui/windows/SeedWindow.h"
#include "ui/windows/StatisticsWindow.h"
#include "util/Seeds.h"

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPixmap>
#include <QSettings>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace gloam {

namespace {

const QString SoundKey = QStringLiteral("sound");
const QString HighContrastKey = QStringLiteral("highContrastMarks");

// The buttons a screen reader names with their keys: "Fight (F)".
struct SpokenButton {
    Control control;
    KeyCommand command;
    const char* name;
};
constexpr std::array SpokenButtons = {
    SpokenButton{Control::FightButton, KeyCommand::Fight, "Fight"},
    SpokenButton{Control::MagicButton, KeyCommand::Magic, "Magic"},
    SpokenButton{Control::PotionButton, KeyCommand::Potion, "Potion"},
    SpokenButton{Control::YesButton, KeyCommand::Yes, "Yes"},
    SpokenButton{Control::NoButton, KeyCommand::No, "No"},
};

// Today's daily dungeon, by the UTC date.
std::uint32_t todaysDailySeed()
{
    return DailySeedAt(records::now());
}

} // namespace

QIcon programIcon()
{
    // The sizes a window frame or task bar draws.  Every size given is read
    // and handed to the window system with each window, so the larger
    // pictures, which only launchers show (from the installed icon theme),
    // are left out.
    QIcon icon;
    for (const int size : {16, 32, 48, 64}) {
        const QString name = QStringLiteral("icon_%1").arg(size);
        if (hasPicture(name))
            icon.addPixmap(QPixmap::fromImage(picture(name)));
    }
    return icon;
}

GameWindow::Source GameWindow::seeded(std::unique_ptr<GameSeeds> seeds)
{
    GameSeeds* dealer = seeds.get();
    return {std::move(seeds), dealer};
}

GameWindow::GameWindow(std::unique_ptr<GameSeeds> seeds, std::unique_ptr<SoundPlayer> sounds,
                       ScoreFormatter scoreFormatter)
    : GameWindow(seeded(std::move(seeds)), std::move(sounds), std::move(scoreFormatter))
{
}

GameWindow::GameWindow(std::unique_ptr<RandomSource> random, std::unique_ptr<SoundPlayer> sounds,
                       ScoreFormatter scoreFormatter)
    : GameWindow(Source{std::move(random), nullptr}, std::move(sounds), std::move(scoreFormatter))
{
}

GameWindow::GameWindow(Source source, std::unique_ptr<SoundPlayer> sounds,
                       ScoreFormatter scoreFormatter)
    : m_settingsProblem(setAsideDamagedSettings()), m_random(std::move(source.random)),
      m_seeds(source.seeds), m_sounds(std::move(sounds)), m_keeper(dataFolder()),
      m_view(m_form, m_sounds.get()), m_game(m_view, *m_random, std::move(scoreFormatter))
{
    // Every window carries the icon, the title screen before the main window.
    QGuiApplication::setWindowIcon(programIcon());
    m_game.state().Anchors = m_form.anchors();

    // What the game asks to be drawn, drawn from its state.
    QObject::connect(&m_view, &QtGameView::repaintRequested, &m_form,
                     [this] { m_form.paintScreen(m_game.state(), pauseCardText()); });
    QObject::connect(&m_view, &QtGameView::mapPanelRequested, &m_form,
                     [this] { m_form.drawMapPanel(m_game.state()); });
    QObject::connect(&m_view, &QtGameView::clockRequested, &m_form,
                     [this] { m_form.drawClock(m_game.state().TimeLeft); });
    QObject::connect(&m_view.gameTimer(), &QTimer::timeout, &m_form,
                     [this] { apply(GameEvent::of(EventKind::GameTick)); });
    QObject::connect(&m_view.delayTimer(), &QTimer::timeout, &m_form,
                     [this] { apply(GameEvent::of(EventKind::DelayTick)); });

    // The player's input, handed to the game.
    QObject::connect(&m_form, &MainForm::keyPressed, &m_form,
                     [this](int key, Qt::KeyboardModifiers modifiers, bool autoRepeat) {
                         keyPressed(key, modifiers, autoRepeat);
                     });
    QObject::connect(&m_form, &MainForm::mouseReleased, &m_form, [this](QPointF at) {
        // A click on a replay being watched pauses it or lets it go on.
        if (m_watch) {
            m_watch->setPaused(!m_watch->paused());
            return;
        }
        apply(GameEvent::mouseUp(static_cast<float>(at.x()), static_cast<float>(at.y())));
    });
    const auto connectClick = [this](auto clicked, EventKind kind) {
        QObject::connect(&m_form, clicked, &m_form, [this, kind] { apply(GameEvent::of(kind)); });
    };
    connectClick(&MainForm::fightClicked, EventKind::Fight);
    connectClick(&MainForm::magicClicked, EventKind::Magic);
    connectClick(&MainForm::potionClicked, EventKind::Potion);
    connectClick(&MainForm::yesClicked, EventKind::Yes);
    connectClick(&MainForm::noClicked, EventKind::No);
    QObject::connect(&m_form, &MainForm::exitRequested, &m_form, [this] { exitGame(); });
    QObject::connect(&m_form, &MainForm::closeRequested, &m_form, [this] { exitGame(); });

    // Each new game's draws start from its own seed.
    QObject::connect(&m_view, &QtGameView::newGameStarted, &m_form, [this] {
        if (!m_seeds)
            return;
        m_seeds->startGame();
        m_recorder.begin(m_seeds->seed(),
                         m_seeds->daily() ? DailyDate(m_seeds->seed()) : std::string());
        m_gameClock.start();
    });
    // Every game in the store as it ends, before its end message is shown.
    QObject::connect(&m_view, &QtGameView::gameFinished, &m_form,
                     [this](const GameEnd& end) { recordGame(end); });
    m_tellProblem = [this](const QString& text) {
        auto* box = new QMessageBox(QMessageBox::Information, QStringLiteral("Gloamreach"), text,
                                    QMessageBox::Ok, &m_form);
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->open();
    };
    QObject::connect(&m_keeper, &ScoreKeeper::gameStored, &m_form,
                     [this](qint64 id) { gameStored(id); });
    QObject::connect(&m_keeper, &ScoreKeeper::problemFound, &m_form, [this](const QString& text) {
        if (m_tellProblem)
            m_tellProblem(text);
    });

    OptionsMenu* menu = m_form.optionsMenu();
    m_pauseAction = menu->addGameItem(QStringLiteral("&Pause"));
    m_pauseAction->setObjectName(QStringLiteral("PauseItem"));
    m_pauseAction->setCheckable(true);
    QObject::connect(m_pauseAction, &QAction::triggered, &m_form, [this] {
        togglePause();
        m_pauseAction->setChecked(m_game.paused());
    });
    QObject::connect(menu, &QMenu::aboutToShow, &m_form, [this] {
        m_pauseAction->setEnabled(m_game.paused() || m_game.mayPause());
        m_pauseAction->setChecked(m_game.paused());
    });
    // Minimised or left for another program, the game waits; it goes on by
    // itself on return only when it paused by itself.
    QObject::connect(&m_autoPause, &AutoPause::pauseWanted, &m_form,
                     [this] { apply(GameEvent::of(EventKind::AutoPause)); });
    QObject::connect(&m_autoPause, &AutoPause::resumeWanted, &m_form,
                     [this] { apply(GameEvent::of(EventKind::AutoResume)); });
    // The menu's own windows and new games, each item named for the tests.
    const auto addGameItem = [this, menu](const QString& text, const QString& name, auto chosen) {
        QAction* action = menu->addGameItem(text);
        action->setObjectName(name);
        QObject::connect(action, &QAction::triggered, &m_form, chosen);
    };
    addGameItem(QStringLiteral("&New game"), QStringLiteral("NewGameItem"), [this] { newGame(); });
    addGameItem(QStringLiteral("New game with s&eed..."), QStringLiteral("NewGameWithSeedItem"),
                [this] { askSeed(); });
    addGameItem(QStringLiteral("&Daily dungeon"), QStringLiteral("DailyDungeonItem"), [this] {
        if (mayDropAdventure())
            newDailyGame();
    });
    addGameItem(QStringLiteral("&High scores..."), QStringLiteral("HighScoresItem"),
                [this] { showHighScores(); });
    addGameItem(QStringLiteral("S&tatistics..."), QStringLiteral("StatisticsItem"),
                [this] { showStatistics(); });
    QAction* keys = menu->addItem(QStringLiteral("&Keys..."));
    keys->setObjectName(QStringLiteral("KeysItem"));
    QObject::connect(keys, &QAction::triggered, &m_form, [this] { showKeys(); });
    // Sound on or off as the player last left it.
    m_soundAction = m_form.optionsMenu()->addItem(QStringLiteral("&Sound"));
    m_soundAction->setCheckable(true);
    m_soundAction->setChecked(openSettings()->value(SoundKey, true).toBool());
    if (m_sounds)
        m_sounds->setEnabled(m_soundAction->isChecked());
    QObject::connect(m_soundAction, &QAction::toggled, &m_form, [this](bool on) {
        if (m_sounds)
            m_sounds->setEnabled(on);
        const std::unique_ptr<QSettings> settings = openSettings();
        // A settings file that cannot be read is left as it is.
        if (settings->status() == QSettings::NoError)
            settings->setValue(SoundKey, on);
    });

    // "High-contrast marks": off by default, kept in the settings.
    QAction* marks = menu->addItem(QStringLiteral("High-&contrast marks"));
    marks->setObjectName(QStringLiteral("HighContrastItem"));
    marks->setCheckable(true);
    marks->setChecked(openSettings()->value(HighContrastKey, false).toBool());
    m_form.setHighContrastMarks(marks->isChecked());
    QObject::connect(marks, &QAction::toggled, &m_form, [this](bool on) {
        m_form.setHighContrastMarks(on);
        m_form.drawMapPanel(m_game.state());
        const std::unique_ptr<QSettings> settings = openSettings();
        if (settings->status() == QSettings::NoError)
            settings->setValue(HighContrastKey, on);
    });

    // Every item with a key shows it; the keys themselves reach the window
    // through the key table.
    const auto item = [menu](const char* name) {
        return menu->findChild<QAction*>(QString::fromLatin1(name));
    };
    showKey(m_pauseAction, KeyCommand::Pause);
    showKey(item("NewGameItem"), KeyCommand::NewGame);
    showKey(keys, KeyCommand::ShowKeys);
    showKey(m_soundAction, KeyCommand::ToggleSound);
    showKey(menu->exitAction(), KeyCommand::Exit);

    // Keys of the player's own show in the menu and in the buttons' names.
    for (std::size_t i = 0; i < SpokenButtons.size(); ++i)
        m_buttonNames[i] = m_form.control(SpokenButtons[i].control)->accessibleName();
    m_keys.setChangedHandler([this] { keysChanged(); });
    keysChanged();
}

void GameWindow::showKey(QAction* item, KeyCommand command)
{
    if (!item)
        return;
    item->setShortcut(m_keys.map().sequences(command).value(0));
    item->setShortcutContext(Qt::WidgetShortcut);
}

void GameWindow::keysChanged()
{
    showKey(m_pauseAction, KeyCommand::Pause);
    for (std::size_t i = 0; i < SpokenButtons.size(); ++i) {
        const SpokenButton& button = SpokenButtons[i];
        m_form.control(button.control)
            ->setAccessibleName(
                m_keys.map().isUsual(button.command)
                    ? m_buttonNames[i]
                    : QStringLiteral("%1 (%2)").arg(QString::fromLatin1(button.name),
                                                    m_keys.map().names(button.command)));
    }
    // The pause card names the keys that go on.
    if (m_game.paused())
        m_form.paintScreen(m_game.state(), pauseCardText());
}

bool GameWindow::soundOn() const
{
    return m_soundAction->isChecked();
}

void GameWindow::setSoundOn(bool on)
{
    m_soundAction->setChecked(on);
}

std::optional<LoadError> GameWindow::start(std::string_view gameData)
{
    m_gameData = gameData;
    if (auto error = deliver(GameEvent::of(EventKind::Start), gameData))
        return error;
    m_form.showCentred();
    // A settings file moved aside and a store that cannot be used are told
    // once the player sees the window.
    if (!m_settingsProblem.isEmpty() && m_tellProblem)
        m_tellProblem(std::exchange(m_settingsProblem, QString()));
    if (const QString keys = m_keys.damageReport(); !keys.isEmpty() && m_tellProblem)
        m_tellProblem(keys);
    m_keeper.reportProblem();
    return std::nullopt;
}

void GameWindow::setProblemHandler(std::function<void(const QString&)> handler)
{
    m_tellProblem = std::move(handler);
}

void GameWindow::exitGame()
{
    // Exit closes the window, and closing it asks for Exit: one is enough.
    if (m_exiting)
        return;
    stopWatching();
    m_exiting = true;
    apply(GameEvent::of(EventKind::Exit));
    m_exiting = false;
}

void GameWindow::keepGameAsDisplayIsLost()
{
    m_view.setQuitHandler([this] {
        m_view.gameTimer().stop();
        m_view.delayTimer().stop();
    });
    exitGame();
    // The program may end at any moment after this: the game is written now.
    m_keeper.finishWrites();
}

void GameWindow::recordGame(const GameEnd& end)
{
    const std::uint32_t seed = m_seeds ? m_seeds->seed() : 0;
    const bool daily = m_seeds && m_seeds->daily();
    std::string replay;
    if (auto kept = m_recorder.finish(end))
        replay = replay::EncodeStored(*kept);
    m_rankAwaited = m_showsNewHighScores && end.outcome != GameOutcome::Abandoned;
    m_keeper.record(end, seed, daily, std::move(replay));
}

void GameWindow::gameStored(std::int64_t id)
{
    m_lastRecorded = id;
    // A finished game among the ten best opens the table over its end
    // message, which is drawn by then; closing the table leaves the replay
    // question.
    if (!std::exchange(m_rankAwaited, false) || !m_keeper.highScoreRank(id))
        return;
    QTimer::singleShot(0, &m_form, [this, id] {
        // Only over the end message of that very game: not once the player
        // has answered it, nor over a replay the player went on to watch.
        if (m_game.promptShown() && !m_game.state().AskingInstructions && m_lastRecorded == id &&
            !m_watch)
            showHighScores(id);
    });
}

void GameWindow::newGameWithSeed(std::uint32_t seed)
{
    if (m_seeds)
        m_seeds->chooseNext(seed);
    apply(GameEvent::of(EventKind::NewGame));
}

void GameWindow::newDailyGame()
{
    const std::uint32_t seed = todaysDailySeed();
    if (m_seeds)
        m_seeds->chooseNext(seed, true);
    apply(GameEvent::of(EventKind::NewGame));
}

void GameWindow::askSeed()
{
    SeedWindow ask(&m_form);
    if (ask.exec() == QDialog::Accepted && mayDropAdventure())
        newGameWithSeed(ask.seed());
}

void GameWindow::newGame()
{
    if (mayDropAdventure())
        apply(GameEvent::of(EventKind::NewGame));
}

bool GameWindow::mayDropAdventure()
{
    if (!m_game.gameTimerRunning())
        return true;
    ConfirmWindow ask(&m_form, QStringLiteral("New game"), newGameQuestion());
    return ask.exec() == QDialog::Accepted;
}

void GameWindow::showKeys()
{
    KeysWindow window(&m_form, m_keys);
    window.exec();
}

PauseCardText GameWindow::pauseCardText() const
{
    PauseCardText text;
    text.automatic = m_game.pausedAutomatically();
    if (!m_keys.map().isUsual(KeyCommand::Pause))
        text.resume = QStringLiteral("Press %1 to go on.")
                          .arg(m_keys.map()
                                   .names(KeyCommand::Pause)
                                   .replace(QStringLiteral(", "), QStringLiteral(" or ")));
    if (m_seeds && m_seeds->chosen())
        text.dungeon = m_seeds->daily()
                           ? QStringLiteral("Daily dungeon of %1")
                                 .arg(QString::fromStdString(DailyDate(m_seeds->seed())))
                           : QStringLiteral("Seed %1").arg(m_seeds->seed());
    return text;
}

void GameWindow::showHighScores(std::optional<std::int64_t> highlight)
{
    HighScoresWindow window(
        m_keeper.store(), &m_form, highlight,
        [this](std::int32_t score) { return m_game.formatScore(score); }, cardOpener(&m_form));
    window.setWatchAllowed(mayWatch());
    if (const QString dungeon = pauseCardText().dungeon;
        !dungeon.isEmpty() && m_game.gameTimerRunning())
        window.setNote(QStringLiteral("This game: %1.").arg(dungeon));
    window.exec();
    if (window.replayToWatch())
        watch(*window.replayToWatch());
}

void GameWindow::showStatistics()
{
    StatisticsWindow window(
        m_keeper.store(), &m_form, [this](std::int32_t score) { return m_game.formatScore(score); },
        {}, cardOpener(&m_form));
    window.setWatchAllowed(mayWatch());
    window.exec();
    if (window.replayToWatch())
        watch(*window.replayToWatch());
}

CardOpener GameWindow::cardOpener(QWidget* parent)
{
    return [this, parent](std::int64_t gameId) {
        // Over the score window that asked, when it is up.
        QWidget* modal = QApplication::activeModalWidget();
        return showRunCard(
            m_keeper.store(), gameId, m_gameData,
            [this](std::int32_t score) { return m_game.formatScore(score); },
            modal ? modal : parent);
    };
}

void GameWindow::keyPressed(int key, Qt::KeyboardModifiers modifiers, bool autoRepeat)
{
    if (m_watch && modifiers == Qt::NoModifier && m_watch->keyPressed(key, autoRepeat))
        return;
    const std::optional<KeyCommand> command = m_keys.map().command(key, modifiers);
    if (!command)
        return;
    // While a replay is watched only the window's own keys work: the size,
    // the sound and Exit.
    if (m_watch) {
        switch (*command) {
        case KeyCommand::Exit:
        case KeyCommand::ToggleSound:
        case KeyCommand::ZoomIn:
        case KeyCommand::ZoomOut:
        case KeyCommand::ActualSize:
        case KeyCommand::FullScreen:
            break;
        default:
            return;
        }
    }
    if (const int code = gameKeyCode(*command)) {
        apply(GameEvent::keyDown(code));
        return;
    }
    // A key held down answers, opens or switches once.
    if (autoRepeat)
        return;
    switch (*command) {
    case KeyCommand::Yes:
        answer(Control::YesButton);
        break;
    case KeyCommand::No:
        answer(Control::NoButton);
        break;
    case KeyCommand::Pause:
        togglePause();
        break;
    case KeyCommand::Instructions:
        m_form.showModalWindow(ModalWindow::Instructions);
        break;
    case KeyCommand::OptionsMenu:
        m_form.popupOptionsMenu(true);
        break;
    case KeyCommand::Exit:
        exitGame();
        break;
    case KeyCommand::ToggleSound:
        setSoundOn(!soundOn());
        break;
    case KeyCommand::NewGame:
        newGame();
        break;
    case KeyCommand::ShowKeys:
        showKeys();
        break;
    case KeyCommand::ZoomIn:
        m_windowSize.zoomIn();
        break;
    case KeyCommand::ZoomOut:
        m_windowSize.zoomOut();
        break;
    case KeyCommand::ActualSize:
        m_windowSize.setZoom(1);
        break;
    case KeyCommand::FullScreen:
        m_windowSize.setFullScreen(!m_windowSize.isFullScreen());
        break;
    case KeyCommand::LeaveFullScreen:
        if (m_windowSize.isFullScreen())
            m_windowSize.setFullScreen(false);
        break;
    default:
        break;
    }
}

void GameWindow::answer(Control link)
{
    // The same as a click on the link, and only where a click could land.
    if (m_form.control(link)->isHidden())
        return;
    apply(GameEvent::of(link == Control::YesButton ? EventKind::Yes : EventKind::No));
}

void GameWindow::togglePause()
{
    apply(GameEvent::of(m_game.paused() ? EventKind::Resume : EventKind::Pause));
}

void GameWindow::apply(const GameEvent& event)
{
    // The player's game waits, untouched, while a replay is watched.
    if (m_watch)
        return;
    deliver(event);
}

bool GameWindow::mayWatch() const
{
    return !m_watch && !m_game.gameTimerRunning() && !m_game.paused();
}

std::optional<std::string> GameWindow::watch(replay::Replay replay, std::string_view gameData)
{
    if (!mayWatch())
        return m_watch ? "A replay is being watched already."
                       : "A replay can be watched once the adventure is over.";
    m_titleBeforeWatch = m_form.windowTitle();
    m_clockBeforeWatch = m_form.clockShown();
    for (std::size_t i = 0; i < m_shownBeforeWatch.size(); ++i)
        m_shownBeforeWatch[i] = !m_form.control(static_cast<Control>(i))->isHidden();
    m_watch = std::make_unique<ReplayWatch>(
        std::move(replay), gameData.empty() ? m_gameData : gameData, m_form, m_sounds.get(),
        [this](std::int32_t score) { return m_game.formatScore(score); });
    QObject::connect(m_watch.get(), &ReplayWatch::stopped, &m_form, [this] { endWatch(); });
    if (auto error = m_watch->start()) {
        endWatch();
        return error;
    }
    return std::nullopt;
}

void GameWindow::stopWatching()
{
    if (m_watch)
        m_watch->stop();
}

void GameWindow::endWatch()
{
    if (!m_watch)
        return;
    // The watch may be ending from inside its own handling.
    m_watch.release()->deleteLater();
    m_form.setReplayMark(QString());
    m_form.setWindowTitle(m_titleBeforeWatch);
    for (std::size_t i = 0; i < m_shownBeforeWatch.size(); ++i)
        m_form.setControlVisible(static_cast<Control>(i), m_shownBeforeWatch[i]);
    m_form.paintScreen(m_game.state());
    m_form.drawMapPanel(m_game.state());
    if (m_clockBeforeWatch)
        m_form.drawClock(*m_clockBeforeWatch);
    else
        m_form.clearClock();
}

std::optional<LoadError> GameWindow::deliver(const GameEvent& event, std::string_view gameData)
{
    const bool outermost = m_handling == 0;
    bool kept = false;
    if (outermost && m_recorder.recording()) {
        const qint64 ms = std::clamp<qint64>(m_gameClock.elapsed(), 0, UINT32_MAX);
        kept = m_recorder.record(static_cast<std::uint32_t>(ms), event, m_game);
    }
    ++m_handling;
    auto result = ApplyEvent(m_game, event, gameData);
    --m_handling;
    if (outermost)
        m_recorder.applied(kept, m_game);
    return result;
}

} // namespace gloam
