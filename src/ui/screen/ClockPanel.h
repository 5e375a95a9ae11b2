// The clock at the top of the window: the time left printed on a small plate.
#pragma once

#include <QFont>
#include <QImage>
#include <QWidget>

#include <cstdint>

namespace gloam {

// The clock text colour, pale yellow.
inline constexpr QRgb ClockTextColor = qRgb(255, 255, 192);

// Clears clock (RGB32, 32 x 16) to the plate and prints the time left on it,
// centred on the point (16, 8).
void DrawClock(QImage& clock, std::int32_t timeLeft, const QFont& font);

// The 32 x 16 clock panel.  It shows what was last drawn on it; a fresh panel
// and a cleared one show the bare plate.
class ClockPanel : public QWidget {
    Q_OBJECT

public:
    static constexpr int PlateWidth = 32;
    static constexpr int PlateHeight = 16;

    explicit ClockPanel(QWidget* parent = nullptr);

    void drawClock(std::int32_t timeLeft);
    void clear();
    const QImage& image() const { return m_image; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_image;
};

} // namespace gloam
