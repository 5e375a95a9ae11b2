// The 80 x 80 panel in the lower left corner: a blank plate over the compass
// rose, or the rose itself, with the treasure map's marks once it is found.
#pragma once

#include "data/GameState.h"

#include <QImage>
#include <QWidget>

namespace gloam {

// Draws the panel's picture from the state onto panel (RGB32, 80 x 80),
// replacing all earlier content.
void DrawMapPanel(QImage& panel, const GameState& state);

// The panel on the window.  It keeps its picture until the next draw and
// takes no mouse input: clicks on it reach the window, which reads them as
// compass clicks whether the panel is shown or not.
class MapPanel : public QWidget {
    Q_OBJECT

public:
    static constexpr int Size = 80;

    explicit MapPanel(QWidget* parent = nullptr);

    void drawMapPanel(const GameState& state);
    const QImage& image() const { return m_image; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_image;
};

} // namespace gloam
