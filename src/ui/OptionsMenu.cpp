/*
 * Builds the two-item menu: About..., which is the default item and bold, then Exit. Each action's
 * triggered signal is passed straight on as the menu's matching signal.
 */
#include "ui/OptionsMenu.h"

namespace gloam {

OptionsMenu::OptionsMenu(QWidget* parent) : QMenu(QStringLiteral("//"), parent)
{
    m_aboutAction = addAction(QStringLiteral("&About..."));
    QFont bold = m_aboutAction->font();
    bold.setBold(true);
    m_aboutAction->setFont(bold);
    setDefaultAction(m_aboutAction);
    m_exitAction = addAction(QStringLiteral("E&xit"));

    connect(m_aboutAction, &QAction::triggered, this, &OptionsMenu::aboutRequested);
    connect(m_exitAction, &QAction::triggered, this, &OptionsMenu::exitRequested);
}

} // namespace gloam
