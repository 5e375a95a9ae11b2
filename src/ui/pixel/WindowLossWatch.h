// Tells when a window of the game disappears without being asked to close:
// another program destroyed its X window.  Qt keeps such a window open in its
// own books, so a modal dialog would go on blocking the main window with
// nothing on the screen to close it.
#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <QPointer>

class QWidget;

namespace gloam {

class WindowLossWatch : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT

public:
    // Watches window's X window while it is shown, from now until the watch
    // goes; other window systems never raise lost().
    explicit WindowLossWatch(QWidget* window);
    ~WindowLossWatch() override;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

signals:
    // Raised once the event that told it has been handled, never inside it.
    void lost();

private:
    QPointer<QWidget> m_window;
};

} // namespace gloam
