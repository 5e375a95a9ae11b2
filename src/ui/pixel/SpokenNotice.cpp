#include "ui/pixel/SpokenNotice.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace gloam {

namespace {

class AccessibleNotice : public QAccessibleWidget {
public:
    explicit AccessibleNotice(QWidget* widget)
        : QAccessibleWidget(widget, QAccessible::Notification)
    {
    }
};

QAccessibleInterface* noticeInterface(const QString& key, QObject* object)
{
    if (object && object->isWidgetType() &&
        key == QLatin1String(SpokenNotice::staticMetaObject.className()))
        return new AccessibleNotice(static_cast<QWidget*>(object));
    return nullptr;
}

} // namespace

SpokenNotice::SpokenNotice(QWidget* parent) : QWidget(parent)
{
    static const bool installed = [] {
        QAccessible::installFactory(noticeInterface);
        return true;
    }();
    Q_UNUSED(installed);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

void SpokenNotice::announce(const QString& text)
{
    // The new name first (Qt tells of the change itself, so no reader
    // keeps the old one), then the notification shows again with it.
    setAccessibleName(text);
    QAccessibleEvent shown(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

} // namespace gloam
