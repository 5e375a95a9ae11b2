// The About window: title art, version, credit and the links to the maker.
#pragma once

#include "ui/pixel/PixelDialog.h"

#include <QString>

#include <functional>

class QLabel;

namespace gloam {

// Hands a web or mail address to the desktop; returns whether it was taken.
using DocumentOpener = std::function<bool(const QString&)>;

// A fixed 320 x 292 modal window, centred on the screen; also the title
// screen at start-up, drawn by whole pixels at its owner's zoom.  Build a new one for every
// showing:
//     AboutWindow about(parent);
//     about.exec();
// The links open their addresses through the opener (the desktop by default);
// when it fails, a line in the window tells the player so.
class AboutWindow : public PixelDialog {
    Q_OBJECT

public:
    static constexpr int ClientWidth = 320;
    static constexpr int ClientHeight = 292;
    static const QString WebAddress;
    static const QString MailAddress;

    explicit AboutWindow(QWidget* parent = nullptr, DocumentOpener opener = {});

    // The line shown after a link could not be opened; empty when none is.
    QString linkStatus() const;

private:
    void openLink(const QString& target, const QString& failure);

    DocumentOpener m_opener;
    QLabel* m_linkStatus;
};

} // namespace gloam
