// Drawing the main window's picture from the game state: the clean
// background, the health bar, the room view with the player and the monsters,
// the equipment, the status lines and the message panel.  Everything goes to
// an off-screen image that the window copies to the screen.
#pragma once

#include "data/GameState.h"
#include "ui/pixel/Pictures.h"
#include "ui/pixel/TextWrap.h"
#include "ui/screen/PauseCard.h"

#include <QFont>
#include <QImage>
#include <QRect>
#include <QString>
#include <QStringList>

namespace gloam {

// The text colour of everything printed on the main window.
inline constexpr QRgb ScreenTextColor = qRgb(224, 224, 224);

// Redraws the whole screen from the state onto screen, which must be an RGB32
// image of the window's size; nothing of the earlier content survives.  A
// paused game has the pause card (ui/screen/PauseCard.h) over it.
void PaintScreen(QImage& screen, const GameState& state, const QFont& font,
                 const PauseCardText& pauseText = {});

// Icon 0..48 of the sheet with its top-left corner at (x, y): the mask is
// ANDed onto the screen, then the image XORed, so the icon's shape is opaque
// and everything around it stays.  Parts outside the screen are cut off; an
// icon number outside the sheet draws nothing.
void DrawIcon(QImage& screen, int x, int y, int icon);

// One line of text in font and the window's text colour, with the top-left
// of its first character cell at (x, y) and no background.  Not wrapped:
// what passes the edge of the screen (or of clip, when given) is cut off.
void PrintAt(QImage& screen, int x, int y, const QString& text, const QFont& font,
             const QRect& clip = QRect());

// The message text wrapped into rect, top-left aligned, lineHeight pixels
// from one line to the next.  A line that would be only partly inside rect is not drawn, nor any
// after it, and nothing is drawn outside rect.  Ampersands are plain text.
void DrawMessageText(QImage& screen, const QRect& rect, const QString& text, const QFont& font,
                     int lineHeight);

// MessageRect of the anchors as a Qt rectangle (right and bottom exclusive).
QRect MessageRect(const ScreenAnchors& anchors);

} // namespace gloam
