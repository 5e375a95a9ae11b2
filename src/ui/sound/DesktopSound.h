// Playing a WAV file from disk, for the utility module.  The game's own
// sounds go through SoundPlayer; this is for sounds that live in files.
#pragma once

#include <QString>

namespace gloam {

// Plays the WAV file fileName.  With wait, stops any sound this routine
// started and returns when the new one has ended.  Without wait, returns at
// once; if a sound this routine started is still playing, the new one is not
// played.  A missing or unreadable file, or a machine with no audio output,
// plays nothing and reports nothing.
void PlaySoundFile(const QString& fileName, bool wait);

} // namespace gloam
