// Looking into a modal window from a test: the window runs its own event loop,
// so the test's checks run inside that loop, and whatever they do, the window
// closes after them, so a failed check fails the test at once instead of
// leaving it hanging until its timeout.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace qm {

// Closes every modal window above `outer` (null: every one), the innermost
// first: a dialog as Escape would, a window of the shell by its close box.
// False if one stays up.
inline bool CloseModalsAbove(const QPointer<QWidget>& outer) {
    while (QWidget* w = QApplication::activeModalWidget()) {
        if (w == outer) return true;
        if (auto* d = qobject_cast<QDialog*>(w)) d->reject();
        else w->close();
        if (QApplication::activeModalWidget() == w) return false;
    }
    return true;
}

// Runs `open`, which brings up a modal window and returns only once that
// window is closed, and runs `whileOpen` inside the window's own event loop.
// `whileOpen` closes the window; where it does not (a fatal assertion returns
// from it early), the window is closed after it, and left open without a
// failure, that is a failure too.
inline void OpenModal(const std::function<void()>& open, const std::function<void()>& whileOpen) {
    const QPointer<QWidget> outer = QApplication::activeModalWidget();
    bool ran = false;
    // A timer of this call alone: if no window opens, the checks must not run
    // later inside some other test's window.
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        ran = true;
        whileOpen();
        if (QApplication::activeModalWidget() == outer) return;
        if (!::testing::Test::HasFailure()) ADD_FAILURE() << "the checks left the modal window open";
        if (!CloseModalsAbove(outer)) {
            // A window its close box cannot take away: end the event loops, so
            // the run fails here rather than hangs.
            ADD_FAILURE() << "the modal window would not close";
            QCoreApplication::exit(1);
        }
    });
    timer.start(0);
    open();
    if (!ran) ADD_FAILURE() << "no modal window opened";
}

}  // namespace qm
