// The 80 x 80 panel in the lower left corner: a blank plate over the compass
// rose, or the rose itself, with the treasure map's marks once it is found.
#pragma once

#include "data/GameState.h"

#include <QImage>
#include <QWidget>

namespace gloam {

// Draws the panel's picture from the state onto panel (RGB32, 80 x 80),
// replacing all earlier content.
// With highContrast, each treasure mark (the only filled box) also carries a
// white dot in its middle, so it is told from the map and from the other
// marks by its pattern as well as by its blue.
void DrawMapPanel(QImage& panel, const GameState& state, bool highContrast = false);

// The panel on the window.  It keeps its picture until the next draw and
// takes no mouse input: clicks on it reach the window, which reads them as
// compass clicks whether the panel is shown or not.
class MapPanel : public QWidget {
    Q_OBJECT

public:
    static constexpr int Size = 80;

    explicit MapPanel(QWidget* parent = nullptr);

    void drawMapPanel(const GameState& state);
    // "High-contrast marks": off unless the player switches it on; takes
    // effect with the next draw.
    void setHighContrast(bool on) { m_highContrast = on; }
    bool highContrast() const { return m_highContrast; }
    const QImage& image() const { return m_image; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_image;
    bool m_highContrast = false;
};

} // namespace gloam
