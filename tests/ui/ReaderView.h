// A window as a screen reader presents it when it opens: Orca reads a
// dialog's name and then every plain text line inside it that it can see,
// in reading order (top to bottom, then left to right), skipping lines of
// fewer than three words (taken for the labels of fields) and those the
// window's name holds (its title, already said), and saying each wording
// once.  Lines inside lists, tables and menus are left to those.
// The window must be showing.
#pragma once

#include <QAccessible>
#include <QAccessibleInterface>
#include <QList>
#include <QMap>
#include <QRect>
#include <QStringList>
#include <QWidget>

#include <algorithm>

namespace gloam::testing {

inline QStringList linesReadOnOpening(QWidget* window)
{
    struct Line {
        QRect rect;
        int order;
        QString text;
    };
    QMap<QString, Line> lines;
    int order = 0;
    const auto walk = [&](auto&& self, QAccessibleInterface* node) -> void {
        if (!node || node->state().invisible)
            return;
        switch (node->role()) {
        case QAccessible::List:
        case QAccessible::Table:
        case QAccessible::Tree:
        case QAccessible::ComboBox:
        case QAccessible::PopupMenu:
        case QAccessible::MenuBar:
            return;
        case QAccessible::StaticText: {
            const QString text = node->text(QAccessible::Name);
            if (text.split(QLatin1Char(' '), Qt::SkipEmptyParts).size() >= 3)
                lines[text] = {node->rect(), order++, text};
            return;
        }
        default:
            break;
        }
        for (int i = 0; i < node->childCount(); ++i)
            self(self, node->child(i));
    };
    QAccessibleInterface* root = QAccessible::queryAccessibleInterface(window);
    walk(walk, root);
    const QString title = root ? root->text(QAccessible::Name) : QString();
    QList<Line> read = lines.values();
    std::sort(read.begin(), read.end(), [](const Line& a, const Line& b) {
        if (a.rect.y() != b.rect.y())
            return a.rect.y() < b.rect.y();
        if (a.rect.x() != b.rect.x())
            return a.rect.x() < b.rect.x();
        return a.order < b.order;
    });
    QStringList texts;
    for (const Line& line : read)
        if (!title.contains(line.text))
            texts << line.text;
    return texts;
}

} // namespace gloam::testing
