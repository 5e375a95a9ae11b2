// The main window's size: whole multiples of its picture, chosen in the
// options menu's "Size" submenu or with Ctrl+Plus (or Ctrl+=), Ctrl+Minus and
// Ctrl+0, and full screen with F11 or the "Full screen" item (F11 or Escape
// leave it).  The chosen size is kept in the settings; the first start takes
// the largest size that covers at most a quarter of the screen.
#pragma once

#include <QObject>

class QAction;
class QActionGroup;
class QSettings;

namespace gloam {

class MainForm;
class PixelMenu;

class WindowSize : public QObject {
    Q_OBJECT

public:
    // Sizes form, fills its options menu and keeps the choice in settings
    // (not kept when settings is null or cannot be read).
    WindowSize(MainForm& form, QSettings* settings, QObject* parent = nullptr);

    // The chosen zoom and the largest one whose window fits the screen.
    int zoom() const;
    int largestZoom() const;
    // Any zoom is brought into 1 .. largestZoom().
    void setZoom(int zoom);
    void zoomIn() { setZoom(zoom() + 1); }
    void zoomOut() { setZoom(zoom() - 1); }

    bool isFullScreen() const;
    void setFullScreen(bool on);

    PixelMenu* sizeMenu() const { return m_sizeMenu; }
    QAction* fullScreenAction() const { return m_fullScreenAction; }

signals:
    void zoomChanged(int zoom);

private:
    void fillSizeMenu();

    MainForm& m_form;
    QSettings* m_settings;
    PixelMenu* m_sizeMenu;
    QActionGroup* m_sizes;
    QAction* m_fullScreenAction;
};

} // namespace gloam
