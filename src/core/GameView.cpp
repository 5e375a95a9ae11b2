/*
 * Gives each Control its enumerator's name as text.
 */
#include "core/GameView.h"

namespace gloam {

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
    // Reached only by a value outside the six enumerators.
    return "unknown";
}

} // namespace gloam
