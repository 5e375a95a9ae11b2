// The small menu behind the mark at the main window's top right corner.
#pragma once

#include "ui/pixel/PixelMenu.h"

namespace gloam {

// "About..." (the default item, in bold) first and "Exit" last, drawn in the
// game's look.  The main window pops it up; choosing an item only raises the
// matching signal.  Further items go between the two: those about the game
// (new games, scores) right after "About...", those about the window (size,
// sound) just before "Exit", each group in the order the items are added.
class OptionsMenu : public PixelMenu {
    Q_OBJECT

public:
    explicit OptionsMenu(QWidget* parent = nullptr);

    QAction* aboutAction() const { return m_aboutAction; }
    QAction* exitAction() const { return m_exitAction; }

    // A new item about the game, placed after "About..." and the game items
    // added before it.
    QAction* addGameItem(const QString& text);
    // A new item, or a submenu, placed just before "Exit".
    QAction* addItem(const QString& text);
    PixelMenu* addSubmenu(const QString& title);

signals:
    void aboutRequested();
    void exitRequested();

private:
    QAction* m_aboutAction;
    QAction* m_exitAction;
    int m_gameItems = 0;
};

} // namespace gloam
