// A key held down repeats its press; a repeat never answers a question,
// chooses a menu item or closes a window, so a key the player still holds
// from one window cannot act in the next one they have not seen yet.  Only a
// fresh press does.
#pragma once

#include <QEvent>
#include <QKeyEvent>

namespace gloam {

// Whether event is a repeat of Enter, Escape or Space: the keys that answer,
// choose or close.
inline bool isHeldAnswerKey(const QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<const QKeyEvent*>(event);
    if (!key->isAutoRepeat())
        return false;
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_Space:
        return true;
    default:
        return false;
    }
}

// Whether key only changes other keys (Shift, Ctrl, Alt, AltGr, Meta, the
// locks): a press of it alone chooses nothing.
inline bool isModifierKey(int key)
{
    switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Meta:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_ScrollLock:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Hyper_L:
    case Qt::Key_Hyper_R:
    case Qt::Key_Mode_switch:
    case Qt::Key_Direction_L:
    case Qt::Key_Direction_R:
        return true;
    default:
        return false;
    }
}

} // namespace gloam
