// The Instructions window: title art and the two paragraphs of rules.
#pragma once

#include "ui/pixel/PixelDialog.h"

namespace gloam {

// A fixed 319 x 284 modal window, centred on the screen, drawn by whole
// pixels at its owner's zoom.  Build a new one for
// every showing:
//     InstructionsWindow instructions(parent);
//     instructions.exec();
class InstructionsWindow : public PixelDialog {
    Q_OBJECT

public:
    static constexpr int ClientWidth = 319;
    static constexpr int ClientHeight = 284;
    static const QString FirstParagraph;
    static const QString SecondParagraph;

    explicit InstructionsWindow(QWidget* parent = nullptr);
};

} // namespace gloam
