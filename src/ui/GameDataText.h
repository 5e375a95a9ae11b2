// The stored game data document as the game reads it: its bytes are
// Windows-1252 text, one character per byte; the rules take UTF-8.
#pragma once

#include <QByteArrayView>
#include <QString>

#include <string>

namespace gloam {

// Every byte as its Windows-1252 character: 0x00..0x7F and 0xA0..0xFF are
// the same code points, 0x80..0x9F the typographic marks and letters that
// Windows-1252 puts there (0x80 the euro sign, 0x93 and 0x94 curly quotes,
// ...), and the five bytes it leaves undefined (0x81, 0x8D, 0x8F, 0x90,
// 0x9D) the control characters of the same numbers.
QString DecodeWindows1252(QByteArrayView bytes);

// The document decoded, in UTF-8 for the rules.
std::string GameDataText(QByteArrayView bytes);

// The built-in document (the ":/gamedata.txt" resource) decoded; empty when
// it is missing, which the loader refuses with a clear message.
std::string BuiltInGameData();

} // namespace gloam
