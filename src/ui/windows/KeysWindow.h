// "Keys...": every command of the game with the keys that give it, one line
// each, in the game's look.  Opened from the options menu or by Ctrl+?; the
// rows come from the window's key table.
#pragma once

#include "ui/pixel/PixelDialog.h"

#include <vector>

namespace gloam {

// One line of the list: what the player does, and the keys that do it.
struct KeyRow {
    QString action;
    QString keys;
};

class KeysWindow : public PixelDialog {
    Q_OBJECT

public:
    static constexpr int ClientWidth = 300;
    static constexpr int RowHeight = 12;

    KeysWindow(QWidget* parent, const std::vector<KeyRow>& rows);

    static int clientHeight(std::size_t rows);
};

} // namespace gloam
