/*
 * Prints the clock: a 32 x 16 RGB32 image is first reset to the plate picture, then the time text
 * is drawn centred on it. The panel keeps that image and its paint event only scales it to the
 * widget's rect, so what it shows changes only through drawClock or clear.
 */
#include "ui/screen/ClockPanel.h"

#include "core/Presentation.h"
#include "ui/pixel/Pictures.h"
#include "ui/pixel/PixelScale.h"

#include <QFontMetrics>
#include <QPainter>

#include <cmath>

namespace gloam {

namespace {

const QImage& plate()
{
    // Loaded once, on first use, and shared by every panel and every DrawClock call.
    static const QImage image = picture(QStringLiteral("clock"));
    return image;
}

void clearToPlate(QImage& clock)
{
    QPainter painter(&clock);
    // Source mode copies the plate's pixels outright, so no trace of the previous time is blended
    // under the new one.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(QPoint(0, 0), plate());
}

} // namespace

void DrawClock(QImage& clock, std::int32_t timeLeft, const QFont& font)
{
    const QString text = QString::fromStdString(ClockText(timeLeft));
    clearToPlate(clock);
    QPainter painter(&clock);
    painter.setFont(font);
    painter.setPen(QColor(ClockTextColor));
    const QFontMetricsF metrics(font);
    const int width = int(std::lround(metrics.horizontalAdvance(text)));
    const int height = int(std::lround(metrics.height()));
    // Halves use integer division: text 21 wide and 11 high gives left 16 - 10 = 6 and top 8 - 5 =
    // 3, and the baseline then sits at 3 plus the ascent.
    const int left = ClockPanel::PlateWidth / 2 - width / 2;
    const int top = ClockPanel::PlateHeight / 2 - height / 2;
    painter.drawText(QPointF(left, top + metrics.ascent()), text);
}

ClockPanel::ClockPanel(QWidget* parent)
    : QWidget(parent), m_image(PlateWidth, PlateHeight, QImage::Format_RGB32)
{
    setObjectName(QStringLiteral("TimeBox"));
    setFixedSize(PlateWidth, PlateHeight);
    setAttribute(Qt::WA_OpaquePaintEvent);
    clear();
}

void ClockPanel::drawClock(std::int32_t timeLeft)
{
    DrawClock(m_image, timeLeft, font());
    update();
}

void ClockPanel::clear()
{
    clearToPlate(m_image);
    update();
}

void ClockPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    drawPixels(painter, rect(), m_image);
}

} // namespace gloam
