// The mark a replay being watched wears on the picture, so that it is never
// taken for a game being played: a small raised plate in the top-left corner
// naming the replay and how it runs.  Drawn only while a replay is watched;
// the game's own picture never has it.
#pragma once

#include <QFont>
#include <QImage>
#include <QRect>
#include <QString>

namespace gloam {

// Where the plate for text goes.
QRect ReplayMarkRect(const QString& text, const QFont& font);

// The plate with text on it, over whatever screen shows there.
void DrawReplayMark(QImage& screen, const QString& text, const QFont& font);

} // namespace gloam
