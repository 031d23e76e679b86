#pragma once
// Two timers of their own rates, the sampling tick and the water's, whose ticks now and then fall
// a few milliseconds apart. Each wake-up of the program and each picture sent to the X server
// costs more than the tick's own work, so when one timer fires while the other is due within
// `zapas`, its tick waits for the other and both run in one wake-up, their repaints shown in one
// go. Each tick's repaints are shown as one picture, when the tick ends. The timers keep their intervals, so
// each tick keeps its rate and comes at most `zapas` late; a tick that waits for a timer that is then stopped
// runs on its own.
#include <QBasicTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <array>
#include <chrono>
#include <functional>

class TaktyRazem : public QObject {
public:
    TaktyRazem(QTimer* a, std::function<void()> taktA, QTimer* b, std::function<void()> taktB,
               std::chrono::milliseconds zapas, QObject* rodzic = nullptr);

    // Ticks run together with the other timer's so far (tests).
    int razem() const { return razem_; }

protected:
    void timerEvent(QTimerEvent* e) override;

private:
    void tik(int ktory);
    void uruchom(int ktory);

    std::array<QPointer<QTimer>, 2> timery_;
    std::array<std::function<void()>, 2> takty_;
    std::chrono::milliseconds zapas_;
    int czeka_ = -1;             // the timer whose tick waits for the other's, or -1
    QBasicTimer do_czekajacego_; // runs the waiting tick if the other timer does not come
    int razem_ = 0;
};
