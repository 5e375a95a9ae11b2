// The faces the game writes with.
#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

namespace gloam {

// The first of the '|'-separated candidate names that is an installed family
// (compared without regard to case, families in the order given), spelled as
// the family list spells it; the last candidate as written when none is
// installed.  Candidates are taken exactly as written, blanks included.
QString PickFontName(const QString& names, const QStringList& families);
// The same over the families the font database knows.
QString PickFontName(const QString& names);

// The main window's candidates, best first.
inline constexpr const char* GameFontNames = "Tahoma|Arial|MS Sans Serif";

// The installed face that best stands in for a design face (Tahoma, Arial or
// MS Sans Serif) missing from families: one made to the same widths where
// possible.  Empty when the design face is installed or nothing suitable is.
QString FontStandIn(const QString& designName, const QStringList& families);

// Makes the game's face names usable on this machine: loads the metric-
// compatible faces that ship with the system's font packages and maps the
// names that cannot be loaded to the closest face present, so the text keeps
// the widths the layout was drawn for.  Safe to call more than once; the font
// functions below call it themselves, except while the faces wait for the
// first frame.
void installGameFonts();
// The same, after the first window has been painted, when the glyphs baked
// into the program hold on this machine: the first frame is then drawn from
// them without starting the font configuration (and drawn again from the
// faces should they differ).  Otherwise the faces are loaded now.  Needs the
// application object.
void installGameFontsAfterFirstFrame();
// Whether the faces are waiting for the first frame.
bool gameFontsWaiting();

// The main window's face, picked from GameFontNames, at 11 pixels (8.25 point
// at 96 dpi) on every screen, fully hinted and without antialiasing.
QFont gameFont();
// The face of the About and Instructions windows and of the text links: Arial
// (or its stand-in) at the same size and rendering.
QFont dialogFont();
// Pixels from one line of the message panel to the next.
int gameLineSpacing();

} // namespace gloam
