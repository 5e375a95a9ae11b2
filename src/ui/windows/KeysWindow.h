// "Keys...": every command of the game with the keys that give it, in the
// game's look, and the place to choose keys of one's own.  The commands that
// can change come first, one row each; choosing a row (a click, or the
// arrows or Tab and then Enter) asks for a key, and the next key pressed is
// given to it, unless it is taken, which is said in plain words and changes
// nothing.  Escape stops the asking; keys held down and Shift, Ctrl or Alt
// alone are let go by.  The window's own keys follow, under a line saying
// they stay as they are.  "defaults" gives back the usual keys and "one
// hand" a layout for one hand.  The window knows no game: what it lists and
// what a key does to it come from KeyChoices.
#pragma once

#include "ui/pixel/PixelDialog.h"

#include <QKeyCombination>

#include <optional>
#include <vector>

class QKeyEvent;

namespace gloam {

class LinkLabel;
class PixelLabel;

// One line of the list: what the player does, and the keys that do it.
struct KeyRow {
    QString action;
    QString keys;
    // Whether the player may give it keys of their own.
    bool changeable = false;
};

// What the Keys window lists and changes.  Every change applies and is kept
// at once.
class KeyChoices {
public:
    virtual ~KeyChoices() = default;
    // The rows, the changeable ones first; the same rows, in the same order,
    // however the keys change.
    virtual std::vector<KeyRow> keyRows() const = 0;
    // Gives a changeable row key; returns why not in plain words, and
    // changes nothing then; empty when given.
    virtual QString assignKey(std::size_t row, QKeyCombination key) = 0;
    // The usual keys again.
    virtual void restoreDefaultKeys() = 0;
    // The layout for one hand; returns what it is, in a line.
    virtual QString chooseOneHandedKeys() = 0;
};

class KeysWindow : public PixelDialog {
    Q_OBJECT

public:
    static constexpr int ClientWidth = 320;

    KeysWindow(QWidget* parent, KeyChoices& choices);

    static int clientHeight(const std::vector<KeyRow>& rows);
    // A row that stays as it is, as a screen reader reads it when the window
    // opens: "Instructions: key F1.".
    static QString spokenRow(const KeyRow& row);

    // Asks for a new key for a changeable row, until a key or Escape.
    void chooseRow(std::size_t row);
    // The row a key is asked for, if any.
    std::optional<std::size_t> asking() const { return m_asking; }
    // The line under the list: what to do, what was done, or why not.
    QString message() const;
    // The keys a row shows now.
    QString rowKeys(std::size_t row) const;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Line {
        PixelLabel* keys = nullptr;
        LinkLabel* link = nullptr; // the changeable rows'
        QRect rect;
    };
    // Whether the window took the key: while asking, every press is the
    // answer; else Enter or Space chooses the row or link with the keyboard,
    // and the arrows move between them.
    bool handleKey(QKeyEvent* key);
    void answer(QKeyEvent* key);
    void stopAsking(const QString& message, bool refused = false);
    void showKeys();
    void lightUp(QWidget* item);
    void setMessage(const QString& text, bool warning);

    KeyChoices& m_choices;
    std::vector<KeyRow> m_rows;
    std::vector<Line> m_lines;
    QWidget* m_light;
    PixelLabel* m_message;
    std::optional<std::size_t> m_asking;
};

} // namespace gloam
