// Pictures of windows for the window tests, to hold a zoomed window against
// its design pixel for pixel.
#pragma once

#include <QImage>
#include <QWidget>

namespace gloam::testing {

// The window drawn at its design size, one device pixel per design pixel,
// over magenta so that any pixel it leaves undrawn shows.
inline QImage designPicture(QWidget& window)
{
    QImage image(window.size(), QImage::Format_RGB32);
    image.fill(Qt::magenta);
    window.render(&image);
    return image;
}

// image with every pixel made a factor x factor block, as whole-number zoom
// shows it.
inline QImage enlarged(const QImage& image, int factor)
{
    return image.scaled(image.size() * factor, Qt::IgnoreAspectRatio, Qt::FastTransformation)
        .convertToFormat(QImage::Format_RGB32);
}

} // namespace gloam::testing
