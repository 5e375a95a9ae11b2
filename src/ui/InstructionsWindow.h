// The Instructions window: title art and the two paragraphs of rules.
#pragma once

#include <QDialog>

namespace gloam {

// A fixed 319 x 284 modal window, centred on the screen.  Build a new one for
// every showing:
//     InstructionsWindow instructions(parent);
//     instructions.exec();
class InstructionsWindow : public QDialog {
    Q_OBJECT

public:
    static constexpr int ClientWidth = 319;
    static constexpr int ClientHeight = 284;
    static const QString FirstParagraph;
    static const QString SecondParagraph;

    explicit InstructionsWindow(QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;
};

} // namespace gloam
