// What assistive technology (a screen reader, through Qt's accessibility
// layer and AT-SPI) finds on the main window.  The window is one hand-painted
// picture, so its texts and numbers are carried by readouts: children that
// paint nothing and let every click through, each naming one thing the
// picture shows and holding it as text.  The picture buttons and the yes/no
// links are exposed as buttons with a Press action, and announcements come
// as notifications.
#pragma once

#include "ui/pixel/SpokenNotice.h"

#include <QString>
#include <QWidget>

namespace gloam {

// Installs, once per program, the accessible interfaces of the readouts, the
// combat buttons and the links.  Safe to call again.
void installAccessibleInterfaces();

// One readout: a name that stays ("Health") and the value the picture shows
// now ("75 of 100").  Screen readers see a label whose text is the value.
class ScreenReadout : public QWidget {
    Q_OBJECT

public:
    explicit ScreenReadout(const QString& name, QWidget* parent = nullptr);

    QString value() const { return m_value; }
    // Keeps value; when it differs from the one before and notify holds,
    // assistive technology is told the text changed.
    void setValue(const QString& value, bool notify = true);

private:
    QString m_value;
};

// Where the main window's announcements appear for assistive technology (see
// SpokenNotice): screen readers speak each as it shows, wherever their
// focus is.
class ScreenNotice : public SpokenNotice {
    Q_OBJECT

public:
    explicit ScreenNotice(QWidget* parent = nullptr);
};

} // namespace gloam
