#include "core/GameView.h"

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
    return "unknown";
}

std::string_view ControlNameText(Control control)
{
    switch (control) {
    case Control::Map:
        return "Map";
    case Control::FightButton:
        return "FightButton";
    case Control::MagicButton:
        return "MagicButton";
    case Control::PotionButton:
        return "PotionButton";
    case Control::YesButton:
        return "YesButton";
    case Control::NoButton:
        return "NoButton";
    }
    return "unknown";
}

} // namespace gloam
