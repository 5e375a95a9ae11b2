// The small menu behind the mark at the main window's top right corner.
#pragma once

#include <QMenu>

namespace gloam {

// "About..." (the default item, in bold) and "Exit".  The main window pops it
// up; choosing an item only raises the matching signal.
class OptionsMenu : public QMenu {
    Q_OBJECT

public:
    explicit OptionsMenu(QWidget* parent = nullptr);

    QAction* aboutAction() const { return m_aboutAction; }
    QAction* exitAction() const { return m_exitAction; }

signals:
    void aboutRequested();
    void exitRequested();

private:
    QAction* m_aboutAction;
    QAction* m_exitAction;
};

} // namespace gloam
