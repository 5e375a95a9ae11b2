// The card that covers the room view and the message panel while the game
// is paused, so that a pause cannot be used to study a fight.  Drawn into the
// window's picture like everything else on it, in the options menu's panel
// colours and the game's own face, so it stays sharp at every zoom.
#pragma once

#include "data/GameState.h"

#include <QFont>
#include <QImage>
#include <QRect>
#include <QString>

namespace gloam {

// What the card covers: the room view and the message panel, icons included.
QRect PauseCardRoomRect(const ScreenAnchors& anchors);
QRect PauseCardMessageRect(const ScreenAnchors& anchors);

// What the card says beyond "Paused": whether the game paused by itself
// (and so goes on by itself when the player comes back), and which dungeon
// this is when it is not a fresh one ("Daily dungeon of 2026-12-14").
struct PauseCardText {
    bool automatic = false;
    // How the player goes on, when their pause key is not the usual one.
    QString resume;
    QString dungeon;
};

// Both halves of the card onto screen: a raised dark panel each, "Paused" in
// the middle of both and how to go on under it on the message's half, with
// the dungeon's name below when there is one.
void DrawPauseCard(QImage& screen, const ScreenAnchors& anchors, const QFont& font,
                   const PauseCardText& text = {});

} // namespace gloam
