// Where a window tells a screen reader of something it did not ask about: a
// notification that shows anew with each announcement, named by its text.
// Screen readers speak a notification as it shows, wherever their focus
// rests.  It paints nothing, takes no focus and lets every click through.
#pragma once

#include <QString>
#include <QWidget>

namespace gloam {

class SpokenNotice : public QWidget {
    Q_OBJECT

public:
    explicit SpokenNotice(QWidget* parent = nullptr);

    void announce(const QString& text);
};

} // namespace gloam
