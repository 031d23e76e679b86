#include "controls/ramka_fokusu.h"
#include <QApplication>
#include <QPainter>

namespace {
constexpr int Grubosc = 3; // two black pixels outside, one white within, all round the control
}

RamkaFokusu::RamkaFokusu(QWidget* okno) : QFocusFrame(okno) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    hide();
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* teraz) {
        fokus_ = teraz;
        odswiez();
    });
}

void RamkaFokusu::odswiez() {
    QWidget* okno = parentWidget();
    QWidget* f = fokus_;
    if (!f || f == okno || f->window() != okno || f->isHidden()) {
        hide();
        return;
    }
    const QRect r =
        QRect(f->mapTo(okno, QPoint(0, 0)), f->size()).adjusted(-Grubosc, -Grubosc, Grubosc, Grubosc);
    setGeometry(r);
    // Only the ring: the control within shows and repaints as ever.
    setMask(QRegion(rect()).subtracted(QRegion(rect().adjusted(Grubosc, Grubosc, -Grubosc, -Grubosc))));
    raise();
    show();
    update();
}

void RamkaFokusu::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::black);
    p.setPen(Qt::white);
    p.drawRect(rect().adjusted(Grubosc - 1, Grubosc - 1, -Grubosc, -Grubosc));
}
