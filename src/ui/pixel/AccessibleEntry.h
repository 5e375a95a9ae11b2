// What a screen reader finds of a PixelEntry: an editable text field named
// by the entry's accessible name, whose text, caret and selection it can
// read, told of every change as a text field tells it (text typed or taken
// away, the caret moved, the selection changed), so it can speak what is
// typed.
#pragma once

#include <QString>

class QWidget;

namespace gloam {

// Installs, once per program, the accessible interface of PixelEntry.
// Safe to call again.
void installEntryAccessibility();

// The entry's text went from before to after, its caret now at cursor.
void tellEntryTextChanged(QWidget* entry, const QString& before, const QString& after, int cursor);
// The caret moved to cursor; the selection runs from anchor to cursor.
void tellEntryCursorMoved(QWidget* entry, int anchor, int cursor);

} // namespace gloam
