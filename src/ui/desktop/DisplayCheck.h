// Whether the program has a display to show its windows on, asked before Qt
// is asked: Qt ends the whole process with an abort when no platform plugin
// starts.  Every way of having no usable display ends the program with one
// line naming the problem and status 1 instead.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace gloam {

// The one line (without the program's name) that says why no window can be
// shown, or nothing when a display seems usable: no display named at all, or
// an X display that cannot be opened when X is the only way to show windows.
// arguments are the program's, its name first (-platform and -display are
// read as Qt reads them).
std::optional<QString> displayProblem(const QStringList& arguments);

// While one exists, a platform plugin that cannot start (a plugin that is
// missing, a display that went away since the check above) makes the
// program print one line naming the problem and end with status 1 in place
// of Qt's abort.  Qt's other messages of that time are passed on unchanged
// once the application object is built.  Made just before QApplication,
// dropped just after it.
class DisplayStartGuard {
public:
    DisplayStartGuard();
    ~DisplayStartGuard();
    DisplayStartGuard(const DisplayStartGuard&) = delete;
    DisplayStartGuard& operator=(const DisplayStartGuard&) = delete;
};

// Calls lost, on the window's thread, when the connection to the display
// breaks: Qt ends the process right after, so lost must finish its work
// before it returns (store what must be kept, nothing more).
void whenDisplayIsLost(std::function<void()> lost);

} // namespace gloam
