// A question in the game's look before something that cannot be undone: a
// new game started from the menu while an adventure runs, the statistics
// counted afresh.  "yes" (Y or Enter) goes ahead, "no" (N or Escape)
// changes nothing:
//     ConfirmWindow ask(parent, title, text);
//     if (ask.exec() == QDialog::Accepted) go();
#pragma once

#include "ui/pixel/PixelDialog.h"

namespace gloam {

class ConfirmWindow : public PixelDialog {
    Q_OBJECT

public:
    static constexpr int ClientWidth = 260;
    static constexpr int ClientHeight = 88;

    ConfirmWindow(QWidget* parent, const QString& title, const QString& question);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

// The question asked before a new game replaces a running adventure.
QString newGameQuestion();

} // namespace gloam
