// A line of text only a screen reader finds.  A pixel window that paints
// what it shows as one picture (a table of scores, a card) puts one over
// each part of the picture, saying in words what that part shows: it is a
// label to assistive technology, but it paints nothing, takes no focus and
// lets every click through to the picture under it, so the window looks
// and behaves exactly as without it.
#pragma once

#include <QLabel>

namespace gloam {

class SpokenLine : public QLabel {
    Q_OBJECT

public:
    // text is taken as plain text, whatever it holds.
    explicit SpokenLine(const QString& text = QString(), QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace gloam
