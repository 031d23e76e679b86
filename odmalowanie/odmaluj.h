#pragma once
// Immediate repainting. A repaint asked for at once has reached the window before the call
// returns (Qt's own repaint()). While a batch is open (a timer tick, one pointer movement over a
// window) the repaints asked for are only noted, and all of them are painted in one pass when it
// ends: still before the handler that opened it returns, but shown as one picture.
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <initializer_list>
#include <utility>
#include <vector>

// The batch of the application: a child of the application object, made with it by Aplikacja
// (or at the first repaint, under another application object) and gone with it.
class Odmalowania : public QObject {
    Q_OBJECT
public:
    explicit Odmalowania(QObject* aplikacja);
    static Odmalowania& aplikacji();

    void odmaluj_teraz(std::initializer_list<QWidget*> widgety);
    void otworz() { ++otwarte_; }
    void zamknij();

    // Pictures shown so far: one per repaint outside a batch, one per batch that repainted (tests).
    int obrazy() const { return obrazy_; }

private:
    void odmaluj(const std::vector<QWidget*>& widgety);

    int otwarte_ = 0;                          // batches open
    std::vector<QPointer<QWidget>> czekajace_; // painted when the last one ends
    int obrazy_ = 0;
};

// Repaints the widgets at once through the application's batch.
inline void odmaluj_teraz(std::initializer_list<QWidget*> widgety) {
    Odmalowania::aplikacji().odmaluj_teraz(widgety);
}

// A batch open while it lives.
class JednoOdmalowanie {
public:
    JednoOdmalowanie() : odmalowania_(Odmalowania::aplikacji()) { odmalowania_.otworz(); }
    ~JednoOdmalowanie() { odmalowania_.zamknij(); }
    JednoOdmalowanie(const JednoOdmalowanie&) = delete;
    JednoOdmalowanie& operator=(const JednoOdmalowanie&) = delete;

private:
    Odmalowania& odmalowania_;
};

// A control's setter whose change is shown at once: runs `zmiana` (a new text, say) with the
// control's own deferred repaint held back, so that Qt does not paint it a second time, and
// repaints it through odmaluj_teraz (with the rest of the batch, when one is open).
template <typename F> void zmien_i_odmaluj_teraz(QWidget* w, F&& zmiana) {
    // The flag setUpdatesEnabled() sets, without the full update it asks for when cleared.
    const bool bylo = w->testAttribute(Qt::WA_UpdatesDisabled);
    w->setAttribute(Qt::WA_UpdatesDisabled, true);
    std::forward<F>(zmiana)();
    w->setAttribute(Qt::WA_UpdatesDisabled, bylo);
    odmaluj_teraz({w});
}
