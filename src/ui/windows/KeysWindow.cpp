/*
 * Lays out the Keys dialog from the rows KeyChoices gives. Changeable rows get a focusable link
 * and a keys label. Fixed rows get two plain labels under a heading. The message line and three
 * links follow. m_asking holds the row waiting for a key: chooseRow sets it, and answer or
 * stopAsking clear it after passing the key to KeyChoices and reloading every row through
 * showKeys. Key presses go to handleKey both from the window's own event() and, through the event
 * filter, from every focusable link. One shared light widget is moved behind whichever link gains
 * focus.
 */
#include "ui/windows/KeysWindow.h"

#include "ui/pixel/HeldKeys.h"
#include "ui/pixel/LinkLabel.h"
#include "ui/pixel/PixelLabel.h"
#include "ui/pixel/PixelScale.h"
#include "ui/pixel/WindowColours.h"

#include <QKeyEvent>

#include <algorithm>

namespace gloam {

namespace {

using namespace windowColours;

constexpr int Left = 8;
constexpr int KeysLeft = 138;
constexpr int ListTop = 22;
constexpr int RowHeight = 12;
constexpr int FixedRowHeight = 11;
constexpr int LineHeight = 12;
constexpr int LinkHeight = 17;
// Behind the row or link that has the keyboard, as the menus light theirs.
const QColor Light(96, 96, 96);

const QString Hint = QStringLiteral("Choose a row and press Enter, then the new key.");

// Counts the rows that take keys of their own; the rest are shown as fixed.
std::size_t changeableRows(const std::vector<KeyRow>& rows)
{
    return std::size_t(
        std::count_if(rows.begin(), rows.end(), [](const KeyRow& row) { return row.changeable; }));
}

// The accessible name of a changeable row, "action: keys", where keys may also be a prompt such as
// "press the new key".
QString spoken(const KeyRow& row, const QString& keys)
{
    return QStringLiteral("%1: %2").arg(row.action, keys);
}

} // namespace

QString KeysWindow::spokenRow(const KeyRow& row)
{
    // An empty keys string reads as "no key" rather than ending on a bare colon.
    if (row.keys.isEmpty())
        return QStringLiteral("%1: no key.").arg(row.action);
    // Several keys are recognised only by a comma and space in the text, which picks "keys" over
    // "key".
    const bool several = row.keys.contains(QStringLiteral(", "));
    return QStringLiteral("%1: %2 %3.")
        .arg(row.action, several ? QStringLiteral("keys") : QStringLiteral("key"), row.keys);
}

int KeysWindow::clientHeight(const std::vector<KeyRow>& rows)
{
    // With 5 changeable and 3 fixed rows: 22 + 5x12 + 4 + 12 + 3x11 + 3 + 12 + 3 + 17 + 4 = 170
    // design pixels. That covers the list, the fixed heading and rows, the message line and the
    // link row, with their gaps.
    const int changeable = int(changeableRows(rows));
    const int fixed = int(rows.size()) - changeable;
    return ListTop + changeable * RowHeight + 4 + LineHeight + fixed * FixedRowHeight + 3 +
           LineHeight + 3 + LinkHeight + 4;
}

// The height is computed from the same rows that are stored in m_rows, so the window fits the list
// it draws.
KeysWindow::KeysWindow(QWidget* parent, KeyChoices& choices)
    : PixelDialog(parent, QSize(ClientWidth, clientHeight(choices.keyRows())),
                  QStringLiteral("Keys")),
      m_choices(choices), m_rows(choices.keyRows())
{
    // First, so every text is drawn over it.
    m_light = new QWidget(this);
    m_light->setObjectName(QStringLiteral("Light"));
    m_light->setAutoFillBackground(true);
    QPalette palette = m_light->palette();
    palette.setColor(QPalette::Window, Light);
    m_light->setPalette(palette);
    m_light->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_light->hide();

    addText("TitleLabel", {Left, 4, 200, 15}, QStringLiteral("Keys"), White,
            Qt::AlignLeft | Qt::AlignTop);
    int top = ListTop;
    bool fixedShown = false;
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        const KeyRow& row = m_rows[i];
        Line line;
        if (row.changeable) {
            // The light's area for this row reaches two pixels past the text margin on each side,
            // so it spans both the action and its keys.
            line.rect = QRect(Left - 2, top, ClientWidth - 2 * Left + 4, RowHeight);
            line.link = addLink("KeyRow", {Left, top, KeysLeft - Left - 4, RowHeight}, row.action,
                                Grey, false, Qt::AlignLeft | Qt::AlignTop);
            // Strong focus lets Tab and clicks give the row the keyboard. The filter sees its key
            // presses and focus changes before the link does.
            line.link->setFocusPolicy(Qt::StrongFocus);
            line.link->installEventFilter(this);
            // Named with its keys from the start, so a screen reader says
            // them as the keyboard reaches the row.
            line.link->setAccessibleName(spoken(row, row.keys));
            // i is captured by value, so each row's click chooses its own index. Focusing the link
            // first lights it through the FocusIn that the filter catches.
            connect(line.link, &LinkLabel::clicked, this, [this, i] {
                m_lines[i].link->setFocus(Qt::MouseFocusReason);
                chooseRow(i);
            });
            line.keys =
                addText("KeysLabel", {KeysLeft, top, ClientWidth - KeysLeft - Left, RowHeight},
                        row.keys, LightGrey, Qt::AlignLeft | Qt::AlignTop);
            // The row's link is what a click or the keyboard chooses.
            line.keys->setAttribute(Qt::WA_TransparentForMouseEvents);
            top += RowHeight;
        } else {
            // The heading and its 4-pixel gap are added once, before the first fixed row; because
            // the changeable rows come first, the heading separates the two groups.
            if (!fixedShown) {
                fixedShown = true;
                top += 4;
                addText("FixedLabel", {Left, top, ClientWidth - 2 * Left, LineHeight},
                        QStringLiteral("These keys stay as they are:"), Silver,
                        Qt::AlignLeft | Qt::AlignTop);
                top += LineHeight;
            }
            PixelLabel* action =
                addText("ActionLabel", {Left, top, KeysLeft - Left - 4, FixedRowHeight}, row.action,
                        Grey, Qt::AlignLeft | Qt::AlignTop);
            line.keys =
                addText("KeysLabel", {KeysLeft, top, ClientWidth - KeysLeft - Left, FixedRowHeight},
                        row.keys, Grey, Qt::AlignLeft | Qt::AlignTop);
            // A screen reader reads the row as one line as the window opens,
            // which both halves carry (and it says once); a line of fewer
            // than three words would be passed over as a field's label.
            action->setAccessibleName(spokenRow(row));
            line.keys->setAccessibleName(spokenRow(row));
            top += FixedRowHeight;
        }
        // Every row gets a Line, with a null link for fixed rows, so indexes into m_lines match
        // m_rows and the row numbers passed to KeyChoices.
        m_lines.push_back(line);
    }
    top += 3;
    m_message = addText("MessageLabel", {Left, top, ClientWidth - 2 * Left, LineHeight}, Hint,
                        LightGrey, Qt::AlignLeft | Qt::AlignTop);
    top += LineHeight + 3;
    struct LinkPlace {
        const char* name;
        QRect rect;
        QString text;
        Qt::Alignment alignment;
    };
    // Each link's action is chosen below by comparing its text, so changing one of these texts
    // means changing those comparisons too.
    const LinkPlace links[] = {
        {"DefaultsButton", {Left, top, 44, LinkHeight}, QStringLiteral("defaults"), Qt::AlignLeft},
        {"OneHandButton",
         {Left + 52, top, 50, LinkHeight},
         QStringLiteral("one hand"),
         Qt::AlignLeft},
        {"CloseButton",
         {ClientWidth - Left - 33, top, 33, LinkHeight},
         QStringLiteral("close"),
         Qt::AlignRight},
    };
    for (const LinkPlace& place : links) {
        LinkLabel* link = addLink(place.name, place.rect, place.text, Silver, false,
                                  place.alignment | Qt::AlignTop);
        link->setFocusPolicy(Qt::StrongFocus);
        link->installEventFilter(this);
        if (place.text == QLatin1String("defaults"))
            connect(link, &LinkLabel::clicked, this, [this] {
                // Any pending question is dropped before the keys change, so no row is left
                // showing "press a key".
                m_asking.reset();
                m_choices.restoreDefaultKeys();
                showKeys();
                setMessage(QStringLiteral("The usual keys are back."), false);
            });
        else if (place.text == QLatin1String("one hand"))
            connect(link, &LinkLabel::clicked, this, [this] {
                m_asking.reset();
                const QString layout = m_choices.chooseOneHandedKeys();
                showKeys();
                setMessage(layout, false);
            });
        else
            connect(link, &LinkLabel::clicked, this, &QDialog::close);
    }
    // The first row has the keyboard, lit from the start.
    for (const Line& line : m_lines)
        if (line.link) {
            // The light is placed right away as well, not only when a FocusIn arrives.
            line.link->setFocus(Qt::OtherFocusReason);
            lightUp(line.link);
            break;
        }
}

QString KeysWindow::message() const
{
    return m_message->text();
}

QString KeysWindow::rowKeys(std::size_t row) const
{
    return row < m_lines.size() ? m_lines[row].keys->text() : QString();
}

void KeysWindow::chooseRow(std::size_t row)
{
    // Out-of-range and fixed rows are ignored, and any pending question stays as it is.
    if (row >= m_rows.size() || !m_rows[row].changeable)
        return;
    // Cancelling and reloading first restores the keys of a row asked before, so only one row
    // shows "press a key" at a time.
    m_asking.reset();
    showKeys();
    m_asking = row;
    m_lines[row].keys->setText(QStringLiteral("press a key"));
    m_lines[row].link->setAccessibleName(spoken(m_rows[row], QStringLiteral("press the new key")));
    setMessage(QStringLiteral("Press the new key for %1. Escape cancels.").arg(m_rows[row].action),
               false);
}

void KeysWindow::setMessage(const QString& text, bool warning)
{
    m_message->setText(text);
    QPalette palette = m_message->palette();
    // Refusals show in the warning colour; every other message shows in the usual light grey.
    palette.setColor(QPalette::WindowText, warning ? Warning : LightGrey);
    m_message->setPalette(palette);
    m_message->setAccessibleName(text);
    // A screen reader hears what became of the key with the row it is on.
    if (QWidget* focus = focusWidget())
        focus->setAccessibleDescription(text);
}

void KeysWindow::showKeys()
{
    // Every row is reloaded, because defaults and one hand change all of them, not just one.
    m_rows = m_choices.keyRows();
    // The loop is bounded by both lists, so fewer rows from KeyChoices than were laid out cannot
    // overrun.
    for (std::size_t i = 0; i < m_lines.size() && i < m_rows.size(); ++i) {
        m_lines[i].keys->setText(m_rows[i].keys);
        if (m_lines[i].link)
            m_lines[i].link->setAccessibleName(spoken(m_rows[i], m_rows[i].keys));
    }
}

void KeysWindow::stopAsking(const QString& message, bool refused)
{
    m_asking.reset();
    showKeys();
    setMessage(message, refused);
}

void KeysWindow::answer(QKeyEvent* key)
{
    // Called only while m_asking holds a row.
    const std::size_t row = *m_asking;
    if (key->key() == Qt::Key_Escape) {
        stopAsking(QStringLiteral("Nothing changed."));
        return;
    }
    const QString refusal = m_choices.assignKey(
        row, QKeyCombination(key->modifiers() & ~Qt::KeypadModifier, Qt::Key(key->key())));
    if (!refusal.isEmpty()) {
        // stopAsking reloads the rows, so a refused key leaves the row with its old keys and shows
        // the reason in the warning colour.
        stopAsking(refusal, true);
        return;
    }
    // Reloading first means m_rows[row].keys below already holds the new keys for the confirmation
    // line.
    showKeys();
    stopAsking(QStringLiteral("%1: %2.").arg(m_rows[row].action, m_rows[row].keys));
}

bool KeysWindow::handleKey(QKeyEvent* key)
{
    if (m_asking) {
        // A held key, or Shift, Ctrl or Alt alone, is no answer yet.
        if (!key->isAutoRepeat() && !isModifierKey(key->key()))
            answer(key);
        // Every press is swallowed while asking, so even Tab or an arrow cannot move the focus off
        // the row.
        return true;
    }
    if (key->isAutoRepeat())
        return false;
    switch (key->key()) {
    case Qt::Key_Up:
    case Qt::Key_Left:
        // Up and Left go back through the focus chain of rows and links; Down and Right go
        // forward.
        focusNextPrevChild(false);
        return true;
    case Qt::Key_Down:
    case Qt::Key_Right:
        focusNextPrevChild(true);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        // Enter or Space on a focused link acts as a click: a row asks for a key, and a bottom
        // link does its action.
        if (auto* link = qobject_cast<LinkLabel*>(focusWidget())) {
            emit link->clicked();
            return true;
        }
        return false;
    default:
        return false;
    }
}

bool KeysWindow::event(QEvent* event)
{
    if (event->type() == QEvent::KeyPress && handleKey(static_cast<QKeyEvent*>(event)))
        return true;
    // While asking, Escape answers and does not close the window.
    if (event->type() == QEvent::ShortcutOverride && m_asking) {
        // Accepting ShortcutOverride turns the key into an ordinary KeyPress instead of a
        // shortcut.
        event->accept();
        return true;
    }
    return PixelDialog::event(event);
}

bool KeysWindow::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        // Before the row or link moves the focus on Tab.
        return handleKey(static_cast<QKeyEvent*>(event));
    case QEvent::ShortcutOverride:
        if (m_asking) {
            event->accept();
            return true;
        }
        break;
    case QEvent::FocusIn:
        // Every filtered widget is a link, so the light follows the focus to rows and bottom links
        // alike.
        lightUp(static_cast<QWidget*>(watched));
        break;
    default:
        break;
    }
    return PixelDialog::eventFilter(watched, event);
}

void KeysWindow::lightUp(QWidget* item)
{
    // A link's light is as tall as a row, behind its line of text.
    const QRect at = designGeometry(item);
    // This default area fits the bottom links: their text widened by 2 pixels on each side, one
    // row tall. A row link takes its full-width Line rect instead.
    QRect rect(at.left() - 2, at.top(), at.width() + 4, RowHeight);
    for (const Line& line : m_lines) {
        if (!line.link)
            continue;
        // Only the focused row link is drawn white; the other row links go back to grey.
        line.link->setColor(line.link == item ? White : Grey);
        if (line.link == item)
            rect = line.rect;
    }
    placeAt(m_light, rect);
    m_light->show();
}

} // namespace gloam
