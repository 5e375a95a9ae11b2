// The colours the game's small windows print their texts in, so About,
// the seed entry and the score windows read as one family.
#pragma once

#include <QColor>

namespace gloam::windowColours {

inline const QColor White(255, 255, 255);
inline const QColor LightGrey(224, 224, 224);
inline const QColor Grey(128, 128, 128);
inline const QColor Silver(192, 192, 192);
// Problems told in a window: a bad seed, a score store that cannot be used.
inline const QColor Warning(255, 160, 64);

} // namespace gloam::windowColours
