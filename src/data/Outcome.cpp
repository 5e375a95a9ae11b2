/*
 * Maps each SoundName to the lowercase name the game uses for that sound.
 */
#include "data/Outcome.h"

namespace gloam {

std::string_view SoundNameText(SoundName sound)
{
    switch (sound) {
    case SoundName::Begin:
        return "begin";
    case SoundName::Move:
        return "move";
    case SoundName::NoMove:
        return "nomove";
    case SoundName::Trap:
        return "trap";
    case SoundName::Hit:
        return "hit";
    case SoundName::Kill:
        return "kill";
    case SoundName::Magic:
        return "magic";
    case SoundName::Potion:
        return "potion";
    case SoundName::Special:
        return "special";
    case SoundName::End:
        return "end";
    }
    // Only a value cast from an integer that matches no enumerator gets here, since every named
    // case returns.
    return "unknown";
}

} // namespace gloam
