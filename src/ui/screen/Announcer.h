// The main window told to a screen reader: readouts of everything the picture
// shows, names for its buttons, and announcements of what a sighted player
// would notice without looking for it (a new message, the clock at its marks).
#pragma once

#include "data/GameState.h"

#include <QObject>
#include <QString>

#include <optional>

namespace gloam {

class MainForm;
class ScreenNotice;
class ScreenReadout;

// What is said when the clock goes from showing before to showing shown
// (seconds left): the time shown, once it reaches or passes a whole minute,
// and in the last minute each ten seconds; empty when nothing is said.  A
// clock that was not showing (before absent) or that did not go down says
// nothing.
QString ClockAnnouncement(std::optional<int> before, int shown);

// Announcements go out as a notification of the main window that shows anew
// with each one, named by its text: screen readers speak a notification as
// it shows, wherever their focus rests.  (Name and description changes carry
// no text in this Qt's AT-SPI events, so a reader cannot speak those.)  The
// readouts change quietly, so the clock is never read out every second.
class Announcer : public QObject {
    Q_OBJECT

public:
    // Adds the readouts over the places of the form's picture they describe
    // and names the form's buttons by their keys.
    explicit Announcer(MainForm& form);

    // The picture was painted from state: the readouts take its values, and
    // a message other than the one shown before is announced.
    void showState(const GameState& state);
    // The clock shows timeLeft.
    void showClock(int timeLeft);
    // The clock shows its bare plate.
    void clearClock();

signals:
    // Each announcement as it is made.
    void announced(const QString& text);

private:
    void announce(const QString& text);

    ScreenReadout* m_room;
    ScreenReadout* m_message;
    ScreenReadout* m_time;
    ScreenReadout* m_health;
    ScreenReadout* m_weapon;
    ScreenReadout* m_armor;
    ScreenReadout* m_spell;
    ScreenReadout* m_potions;
    ScreenReadout* m_manaCrystals;
    ScreenReadout* m_key;
    ScreenNotice* m_notice;
    std::optional<int> m_shownTime;
};

} // namespace gloam
