#pragma once
// Synchronous repaint of several widgets of one window in a single pass: each is painted
// before the call returns, and the window reaches the screen in one go instead of one per
// widget.
//
// Where the window's back buffer is a 32-bit picture at pixel ratio 1, the widgets are painted
// straight into it, within Qt's own painting brackets, and shown with Qt's own flush: no paint
// events, no repaint of what lies beneath them, and one order with everything else Qt draws.
// Controls that paint themselves (MalujeSam) are painted without Qt's widget rendering, or write
// their pixels straight into the buffer. Elsewhere, and at fractional or high pixel ratios, Qt
// repaints.
#include <QWidget>
#include <initializer_list>
#include <utility>

void odmaluj_teraz(std::initializer_list<QWidget*> widgety);

// Pictures painted straight into a back buffer and shown so far (tests).
int odmalowane_obrazy();

// Every repaint through Qt's own painting, nothing written past QPainter: the reference the
// fast path must match pixel for pixel, and a way to rule it out. Set by PELMORA_MALOWANIE=qt.
bool tylko_malowanie_qt();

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

// A control's setter whose change is shown at once: runs `zmiana` (a new text, say) with the
// control's own deferred repaint held back, so that Qt does not paint it a second time, and
// repaints it through odmaluj_teraz (with the rest of the pass, when one is open).
template <typename F> void zmien_i_odmaluj_teraz(QWidget* w, F&& zmiana) {
    // The flag setUpdatesEnabled() sets, without the full update it asks for when cleared.
    const bool bylo = w->testAttribute(Qt::WA_UpdatesDisabled);
    w->setAttribute(Qt::WA_UpdatesDisabled, true);
    std::forward<F>(zmiana)();
    w->setAttribute(Qt::WA_UpdatesDisabled, bylo);
    odmaluj_teraz({w});
}
