// A popup menu in the game's own look: a dark bevelled panel, light text in
// the main window's face, the default item in bold, each access letter
// underlined.  It is a QMenu in every other respect (actions, checkable
// items, submenus, the arrow keys, Enter, Escape and access letters), drawn
// at design size and shown enlarged by whole pixels at its owner's zoom.
#pragma once

#include <QImage>
#include <QMenu>

namespace gloam {

class PixelMenu : public QMenu {
    Q_OBJECT

public:
    // Design sizes, in pixels.
    static constexpr int FrameWidth = 2;
    static constexpr int Margin = 1;
    static constexpr int ItemHeight = 17;
    static constexpr int SeparatorHeight = 7;
    static constexpr int CheckColumn = 18;
    static constexpr int RightColumn = 18;
    static constexpr int ShortcutGap = 16;

    explicit PixelMenu(const QString& title = QString(), QWidget* parent = nullptr);

    using QMenu::addMenu;
    using QMenu::insertMenu;
    // A submenu in the same look, added at the end.
    PixelMenu* addMenu(const QString& title);
    // The same, before the action before.
    PixelMenu* insertMenu(QAction* before, const QString& title);

    // The zoom the menu is laid out for: its owner's.
    int zoom() const { return m_zoom; }

    // The width of every item at design size.
    int designItemWidth() const;
    // The whole menu as it looks now, at design size.
    QImage designPicture() const;

protected:
    // Enter, Escape and Space held down from before choose and close nothing.
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void actionEvent(QActionEvent* event) override;

private:
    // Lays the menu out again when its owner's zoom has changed.
    void followZoom();

    int m_zoom = 1;
};

} // namespace gloam
