// The desktop services of the utility module, on Qt: opening links, the
// user's special folders, the recent-documents list and choosing a folder.
#pragma once

#include <QString>

#include <cstdint>

class QWidget;

namespace gloam {

// Whether OpenDocument would hand target to the desktop: an http or https
// address with a host, or a mailto address with a recipient, well formed.
// Files, programs, scripts and every other kind of target are refused.
bool IsOpenableDocument(const QString& target);

// Opens a web or mail address with the user's browser or mail program, as a
// double-click would.  Only targets IsOpenableDocument accepts are handed to
// the desktop (through Qt, never a shell); anything else is refused and
// logged.  Returns whether the desktop took the target (false also when it
// has no program to open it with).
bool OpenDocument(const QString& target);

// Would add the file to the desktop's list of recently used documents.  Qt
// offers no such list and the game keeps no files, so this does nothing.
void AddToRecentDocuments(const QString& path);

// The path of a special folder, given by its number in the Windows shell's
// numbering (0 desktop, 2 programs, 5 documents, 13 music, 14 videos,
// 16 desktop folder, 20 fonts, 26 application settings, 28 local
// application data, 32 cache, 39 pictures, 40 home).  Folders with no
// counterpart here, and unknown numbers, give the empty text.
QString SpecialFolderPath(std::int16_t folderId);

// Lets the user choose a folder with the desktop's folder dialog, starting
// at the desktop, owned by ownerWindow (may be null).  Returns the chosen
// folder's path, or the empty text when the user cancels.
QString BrowseForFolder(QWidget* ownerWindow, const QString& title);

} // namespace gloam
