#!/usr/bin/python3
"""What a screen reader finds of the running game over AT-SPI.

Closes the title screen with its "close" link's Press action, then, at the
welcome question, finds the main window's message text and the five game
buttons: "Yes (Y)" and "No (N)" on show, the combat buttons either absent or
not showing.  Pressing "No (N)" must start an adventure: a notification
shows with the new message (what a screen reader speaks) and the message
readout holds it.

    a11y-tree.py [SECONDS]     # gives up after SECONDS (default 60)
"""
import signal
import sys
import time

import warnings

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

# The plain calls used here are the ones every version of the bindings has.
warnings.simplefilter("ignore", DeprecationWarning)
LIMIT = int(sys.argv[1]) if len(sys.argv) > 1 else 60
BUTTONS = ["Fight (F)", "Magic (M)", "Potion (P)", "Yes (Y)", "No (N)"]
READOUTS = ["Room", "Message", "Time left", "Health", "Weapon", "Armor", "Spell",
            "Potions", "Mana crystals", "Key"]


def fail(text):
    print("a11y-tree FAILED: " + text, file=sys.stderr)
    sys.exit(1)


signal.signal(signal.SIGALRM, lambda *_: fail("gave up after %d seconds" % LIMIT))
signal.alarm(LIMIT)


def poll(what, find, seconds=20):
    """Calls find until it returns something, or fails after seconds."""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        try:
            found = find()
        except GLib.Error:
            found = None
        if found:
            return found
        time.sleep(0.2)
    fail("no " + what)


def walk(node, depth=0):
    if node is None or depth > 12:
        return
    yield node
    for i in range(node.get_child_count()):
        yield from walk(node.get_child_at_index(i), depth + 1)


def game():
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        if app is not None and app.get_name() == "Gloamreach":
            return app
    return None


def window(title):
    app = game()
    if app is None:
        return None
    for i in range(app.get_child_count()):
        top = app.get_child_at_index(i)
        if top is not None and top.get_name() == title and showing(top):
            return top
    return None


def showing(node):
    return node.get_state_set().contains(Atspi.StateType.SHOWING)


def named(root, name, role=None):
    return [n for n in walk(root)
            if n.get_name() == name and (role is None or n.get_role() == role)]


def text_of(node):
    text = node.get_text_iface()
    return text.get_text(0, text.get_character_count()) if text else ""


def press(button):
    action = button.get_action_iface()
    for i in range(action.get_n_actions()):
        if action.get_action_name(i) == "Press":
            return action.do_action(i)
    fail("%r has no Press action" % button.get_name())


# 1. The title screen, closed by its link.
about = poll("title screen", lambda: window("About Gloamreach..."), 30)
close = poll("close link", lambda: named(about, "close", Atspi.Role.PUSH_BUTTON))
press(close[0])
main = poll("main window", lambda: window("Gloamreach"), 20)
print("a11y-tree: title screen closed by its link; main window found")

# 2. The readouts, the message first.
for name in READOUTS:
    found = poll("readout %r" % name, lambda: named(main, name))
    if not showing(found[0]):
        fail("readout %r is not showing" % name)
message = named(main, "Message")[0]
welcome = poll("message text", lambda: text_of(message))
print("a11y-tree: message: %r" % welcome.splitlines()[0])

# 3. The five buttons: the answers up, the combat buttons out of sight.
for name in BUTTONS:
    found = named(main, name, Atspi.Role.PUSH_BUTTON)
    up = [b for b in found if showing(b)]
    if name in ("Yes (Y)", "No (N)"):
        if not up:
            fail("%r is not on show at the welcome question" % name)
        print("a11y-tree: %s showing" % name)
    elif up:
        fail("%r is showing at the welcome question" % name)
    else:
        print("a11y-tree: %s %s" % (name, "present, not showing" if found else "absent"))

# 4. "No (N)" starts an adventure; its first message is told.
told = []
loop = GLib.MainLoop()


def on_showing(event):
    # A notification showing is what a screen reader speaks, by its name.
    source = event.source
    if source is not None and event.detail1 and source.get_role() == Atspi.Role.NOTIFICATION:
        told.append(source.get_name())
        loop.quit()


listener = Atspi.EventListener.new(on_showing)
listener.register("object:state-changed:showing")
press(named(main, "No (N)", Atspi.Role.PUSH_BUTTON)[0])
GLib.timeout_add_seconds(20, loop.quit)
loop.run()
listener.deregister("object:state-changed:showing")
if not told or not told[-1]:
    fail("no notification after pressing \"No (N)\"")
if told[-1] == welcome:
    fail("the welcome question was told again")
poll("new message", lambda: text_of(message) not in ("", welcome))
print("a11y-tree: after \"No (N)\" the window told: %r" % told[-1].splitlines()[0])
print("a11y-tree: passed")
