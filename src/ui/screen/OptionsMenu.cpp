/*
 * Sets "About..." and "Exit" as the first two actions, then places every later item by inserting
 * it before a known action. Game items go before the action at index 1 + m_gameItems, and all
 * others go before m_exitAction.
 */
#include "ui/screen/OptionsMenu.h"

namespace gloam {

OptionsMenu::OptionsMenu(QWidget* parent) : PixelMenu(QStringLiteral("//"), parent)
{
    m_aboutAction = QMenu::addAction(QStringLiteral("&About..."));
    QFont bold = m_aboutAction->font();
    bold.setBold(true);
    m_aboutAction->setFont(bold);
    setDefaultAction(m_aboutAction);
    m_exitAction = QMenu::addAction(QStringLiteral("E&xit"));

    connect(m_aboutAction, &QAction::triggered, this, &OptionsMenu::aboutRequested);
    connect(m_exitAction, &QAction::triggered, this, &OptionsMenu::exitRequested);
}

QAction* OptionsMenu::addGameItem(const QString& text)
{
    auto* action = new QAction(text, this);
    // "About..." comes first, then the game items already there.
    insertAction(actions().value(1 + m_gameItems, m_exitAction), action);
    // With no game items, index 1 is "Exit" or the first window item, so the new one follows
    // "About...". With two, index 3 is taken.
    ++m_gameItems;
    return action;
}

QAction* OptionsMenu::addItem(const QString& text)
{
    auto* action = new QAction(text, this);
    insertAction(m_exitAction, action);
    return action;
}

PixelMenu* OptionsMenu::addSubmenu(const QString& title)
{
    // The submenu's action goes before "Exit", in the same group as addItem.
    return insertMenu(m_exitAction, title);
}

} // namespace gloam
