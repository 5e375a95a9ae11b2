#include "ui/screen/AccessibleForm.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>

namespace gloam {

namespace {

// A readout as a read-only label: its name says what it is, its text (and
// its value) is what the picture shows.
class AccessibleReadout : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit AccessibleReadout(QWidget* widget) : QAccessibleWidget(widget, QAccessible::StaticText)
    {
    }

    QString text(QAccessible::Text which) const override
    {
        if (which == QAccessible::Value)
            return value();
        return QAccessibleWidget::text(which);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = true;
        return state;
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    // The text interface: the value, with no caret and no selection.
    void selection(int, int* startOffset, int* endOffset) const override
    {
        *startOffset = 0;
        *endOffset = 0;
    }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int startOffset, int endOffset) const override
    {
        return value().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(value().size()); }
    QRect characterRect(int) const override { return QRect(); }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* startOffset, int* endOffset) const override
    {
        *startOffset = 0;
        *endOffset = characterCount();
        return QString();
    }

private:
    QString value() const
    {
        const auto* readout = static_cast<const ScreenReadout*>(object());
        return readout ? readout->value() : QString();
    }
};

// A combat button or a link as a push button.  Press does what a click does,
// a moment later (the game may open a window that waits, and the screen
// reader's request must not wait with it), and only while it is on show.
class AccessibleGameButton : public QAccessibleWidget {
public:
    explicit AccessibleGameButton(QWidget* widget) : QAccessibleWidget(widget, QAccessible::Button)
    {
    }

    QString text(QAccessible::Text which) const override
    {
        QString text = QAccessibleWidget::text(which);
        // A link without a name of its own is named by its text.
        if (which == QAccessible::Name && text.isEmpty())
            text = widget()->property("text").toString();
        return text;
    }

    QStringList actionNames() const override
    {
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& action) override
    {
        if (action != pressAction()) {
            QAccessibleWidget::doAction(action);
            return;
        }
        QPointer<QWidget> button = widget();
        QMetaObject::invokeMethod(
            button,
            [button] {
                if (button && button->isVisible() && button->isEnabled())
                    QMetaObject::invokeMethod(button, "clicked");
            },
            Qt::QueuedConnection);
    }
};

QAccessibleInterface* gameInterface(const QString& key, QObject* object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    if (key == QLatin1String(ScreenReadout::staticMetaObject.className()))
        return new AccessibleReadout(widget);
    if (key == QLatin1String("gloam::CombatButton") || key == QLatin1String("gloam::LinkLabel"))
        return new AccessibleGameButton(widget);
    return nullptr;
}

} // namespace

void installAccessibleInterfaces()
{
    static const bool installed = [] {
        QAccessible::installFactory(gameInterface);
        return true;
    }();
    Q_UNUSED(installed);
}

ScreenReadout::ScreenReadout(const QString& name, QWidget* parent) : QWidget(parent)
{
    setObjectName(QString(name).remove(QLatin1Char(' ')) + QStringLiteral("Readout"));
    setAccessibleName(name);
    // Nothing is painted and every click reaches the window below.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

void ScreenReadout::setValue(const QString& value, bool notify)
{
    if (value == m_value)
        return;
    const QString before = m_value;
    m_value = value;
    if (notify) {
        QAccessibleTextUpdateEvent event(this, 0, before, m_value);
        QAccessible::updateAccessibility(&event);
    }
}

ScreenNotice::ScreenNotice(QWidget* parent) : SpokenNotice(parent)
{
    setObjectName(QStringLiteral("Notice"));
}

} // namespace gloam
