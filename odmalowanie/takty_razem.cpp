#include "odmalowanie/takty_razem.h"
#include "odmalowanie/odmaluj.h"
#include <QTimerEvent>

TaktyRazem::TaktyRazem(QTimer* a, std::function<void()> taktA, QTimer* b, std::function<void()> taktB,
                       std::chrono::milliseconds zapas, QObject* rodzic)
    : QObject(rodzic), timery_{a, b}, takty_{std::move(taktA), std::move(taktB)}, zapas_(zapas) {
    connect(a, &QTimer::timeout, this, [this] { tik(0); });
    connect(b, &QTimer::timeout, this, [this] { tik(1); });
}

void TaktyRazem::tik(int ktory) {
    const int drugi = 1 - ktory;
    if (czeka_ == drugi) {
        // The other tick was due first and waited for this one.
        czeka_ = -1;
        do_czekajacego_.stop();
        ++razem_;
        const JednoOdmalowanie razem;
        uruchom(drugi);
        uruchom(ktory);
        return;
    }
    if (czeka_ == ktory) {
        // Its timer came round again before the other's (intervals shorter than the margin).
        czeka_ = -1;
        do_czekajacego_.stop();
        uruchom(ktory);
    }
    QTimer* inny = timery_[std::size_t(drugi)];
    if (inny && inny->isActive() && inny->remainingTimeAsDuration() <= zapas_) {
        czeka_ = ktory;
        // A little past the other's time (a coarse timer may come some milliseconds late), so
        // that the other is normally handled first.
        do_czekajacego_.start(inny->remainingTime() + 5, Qt::PreciseTimer, this);
        return;
    }
    uruchom(ktory);
}

void TaktyRazem::timerEvent(QTimerEvent* e) {
    if (e->timerId() != do_czekajacego_.timerId())
        return QObject::timerEvent(e);
    do_czekajacego_.stop();
    const int ktory = czeka_;
    czeka_ = -1;
    if (ktory >= 0)
        uruchom(ktory);
}

void TaktyRazem::uruchom(int ktory) {
    // All a tick repaints reaches the screen as one picture when the tick ends.
    const JednoOdmalowanie razem;
    if (takty_[std::size_t(ktory)])
        takty_[std::size_t(ktory)]();
}
