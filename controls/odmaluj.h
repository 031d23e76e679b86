#pragma once
// Synchronous repaint of several widgets of one window in a single pass: each is painted
// before the call returns, and the window reaches the screen in one go instead of one per
// widget.
//
// Where the screen can show a canvas of ours (X11 with shared memory), the widgets are rendered
// into it and shown from there, past Qt's back buffer: Qt would first wait for the server to
// finish with its buffer, a round trip through its event thread on every repaint. The back
// buffer is given the same pixels before Qt next paints into it or shows it again (after an
// expose), so that it never shows an older picture than the screen's. Controls that paint
// themselves (MalujeSam) are painted straight onto the canvas, without Qt's widget rendering.
// Elsewhere, Qt repaints.
#include <QWidget>
#include <initializer_list>

void odmaluj_teraz(std::initializer_list<QWidget*> widgety);

// While one lives, odmaluj_teraz only notes its widgets, and all of them are painted in one
// pass when the last one ends: still before the handler that made it returns, but shown in one
// go for the whole handler.
class JednoOdmalowanie {
public:
    JednoOdmalowanie();
    ~JednoOdmalowanie();
    JednoOdmalowanie(const JednoOdmalowanie&) = delete;
    JednoOdmalowanie& operator=(const JednoOdmalowanie&) = delete;
};

// Runs `zmiana` (a new text, say) with the widget's own deferred repaint held back, so that Qt
// does not paint it a second time; the caller repaints it with odmaluj_teraz.
template <typename F> void bez_odroczonego_odmalowania(QWidget* w, F&& zmiana) {
    // The flag setUpdatesEnabled() sets, without the full update it asks for when cleared.
    const bool bylo = w->testAttribute(Qt::WA_UpdatesDisabled);
    w->setAttribute(Qt::WA_UpdatesDisabled, true);
    zmiana();
    w->setAttribute(Qt::WA_UpdatesDisabled, bylo);
}
