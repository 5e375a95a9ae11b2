/*
 * Gives screen readers access to PixelEntry through Qt's accessibility layer. A factory, installed
 * once, answers for PixelEntry widgets with an interface that reads the entry's text, caret and
 * selection and ignores requests to change them. The two tell functions turn the entry's edits and
 * caret moves into Qt's text events. They do nothing while no assistive tool is active.
 */
#include "ui/pixel/AccessibleEntry.h"

#include "ui/pixel/PixelEntry.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include <algorithm>

namespace gloam {

namespace {

// An entry as a single-line editable text: the text interface reads its
// text, caret and selection.  Screen readers change neither; typing does.
class AccessibleEntry : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit AccessibleEntry(QWidget* widget) : QAccessibleWidget(widget, QAccessible::EditableText)
    {
    }

    QString text(QAccessible::Text which) const override
    {
        // Value is the field's content; the name, description and the rest come from the widget as
        // usual.
        if (which == QAccessible::Value)
            return entry()->text();
        return QAccessibleWidget::text(which);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = true;
        state.selectableText = true;
        state.multiLine = false;
        return state;
    }

    // Answering TextInterface here is what lets tools reach the text methods below.
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    void selection(int selectionIndex, int* startOffset, int* endOffset) const override
    {
        *startOffset = 0;
        *endOffset = 0;
        // There is at most one selection; any other index, or no selection, gives the empty range
        // 0 to 0.
        if (selectionIndex != 0 || !entry()->hasSelectedText())
            return;
        const int cursor = entry()->cursorPosition();
        const int anchor = entry()->anchorPosition();
        *startOffset = std::min(cursor, anchor);
        *endOffset = std::max(cursor, anchor);
    }
    int selectionCount() const override { return entry()->hasSelectedText() ? 1 : 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return entry()->cursorPosition(); }
    void setCursorPosition(int) override {}
    QString text(int startOffset, int endOffset) const override
    {
        const QString all = entry()->text();
        // Offsets are clamped into the text with end at or after start: 3 to 99 on "hello" gives
        // "lo".
        startOffset = std::clamp(startOffset, 0, int(all.size()));
        endOffset = std::clamp(endOffset, startOffset, int(all.size()));
        return all.mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(entry()->text().size()); }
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
    const PixelEntry* entry() const { return static_cast<const PixelEntry*>(widget()); }
};

QAccessibleInterface* entryInterface(const QString& key, QObject* object)
{
    // key is the class name Qt asks about; a null object or a non-widget gets no interface.
    if (object && object->isWidgetType() &&
        key == QLatin1String(PixelEntry::staticMetaObject.className()))
        return new AccessibleEntry(static_cast<QWidget*>(object));
    return nullptr;
}

} // namespace

void installEntryAccessibility()
{
    // A function-local static runs installFactory at most once, even with calls from several
    // threads.
    static const bool installed = [] {
        QAccessible::installFactory(entryInterface);
        return true;
    }();
    Q_UNUSED(installed);
}

void tellEntryTextChanged(QWidget* entry, const QString& before, const QString& after, int cursor)
{
    if (!QAccessible::isActive() || before == after)
        return;
    // The part that changed, between what both share at the start and end.
    qsizetype head = 0;
    // Example: "cat" to "cart" gives head 2 ("ca") and tail 1 ("t"), so nothing is removed and "r"
    // is inserted at 2.
    while (head < before.size() && head < after.size() && before[head] == after[head])
        ++head;
    qsizetype tail = 0;
    // The tail stops short of the head, so no character is counted twice: "aa" to "aaa" has head 2
    // and tail 0.
    while (tail < before.size() - head && tail < after.size() - head &&
           before[before.size() - 1 - tail] == after[after.size() - 1 - tail])
        ++tail;
    const QString removed = before.mid(head, before.size() - head - tail);
    const QString inserted = after.mid(head, after.size() - head - tail);
    // One event per edit: insert, remove, or update when text is replaced, each at the head's
    // offset.
    if (removed.isEmpty()) {
        QAccessibleTextInsertEvent event(entry, int(head), inserted);
        event.setCursorPosition(cursor);
        QAccessible::updateAccessibility(&event);
    } else if (inserted.isEmpty()) {
        QAccessibleTextRemoveEvent event(entry, int(head), removed);
        event.setCursorPosition(cursor);
        QAccessible::updateAccessibility(&event);
    } else {
        QAccessibleTextUpdateEvent event(entry, int(head), removed, inserted);
        event.setCursorPosition(cursor);
        QAccessible::updateAccessibility(&event);
    }
}

void tellEntryCursorMoved(QWidget* entry, int anchor, int cursor)
{
    if (!QAccessible::isActive())
        return;
    // A selection is reported as its ordered range; with none, only the caret move is sent.
    if (anchor != cursor) {
        QAccessibleTextSelectionEvent selected(entry, std::min(anchor, cursor),
                                               std::max(anchor, cursor));
        selected.setCursorPosition(cursor);
        QAccessible::updateAccessibility(&selected);
        return;
    }
    QAccessibleTextCursorEvent moved(entry, cursor);
    QAccessible::updateAccessibility(&moved);
}

} // namespace gloam
