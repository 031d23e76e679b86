#include "panels/tchwpntbox.h"
#include "odmalowanie/odmaluj.h"
#include "panels/tchwytak.h"
#include <QMouseEvent>
#include <QPainter>

TChwPntBox::TChwPntBox(QWidget* owner) : QWidget(owner) {
    // Every move over the box repaints it, so it must hear moves without a button held.
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
}

void TChwPntBox::paintEvent(QPaintEvent*) {
    if (!OnPaint)
        return;
    QPainter p(this);
    OnPaint(this, p);
}

void TChwPntBox::enterEvent(QEnterEvent*) {
    mouseIn_ = true;
    odmaluj_teraz({this});
}

void TChwPntBox::leaveEvent(QEvent*) {
    mouseIn_ = false;
    odmaluj_teraz({this});
}

void TChwPntBox::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton)
        lewy_wcisniety_ = true;
    MyszWcisnieta();
}

void TChwPntBox::mouseReleaseEvent(QMouseEvent* e) {
    MyszPuszczona();
    // Qt (6.4) sends no leave to a widget that the pointer left with a button held, not even after the
    // release, so the pointer is checked here.
    if (!rect().contains(e->position().toPoint()) && mouseIn_) {
        mouseIn_ = false;
        odmaluj_teraz({this});
    }
    if (e->button() != Qt::LeftButton || !lewy_wcisniety_)
        return;
    lewy_wcisniety_ = false;
    if (rect().contains(e->position().toPoint()))
        if (auto* chwytak = qobject_cast<TChwytak*>(parentWidget()))
            chwytak->PrzelaczIOglos();
}

void TChwPntBox::mouseMoveEvent(QMouseEvent*) {
    odmaluj_teraz({this});
}

void TChwPntBox::wheelEvent(QWheelEvent* e) {
    // Unhandled here: Qt hands the same wheel event on to the bar.
    e->ignore();
}

void TChwPntBox::MyszWcisnieta() {
    wcisniety_ = true;
    odmaluj_teraz({this});
}

void TChwPntBox::MyszPuszczona() {
    wcisniety_ = false;
    odmaluj_teraz({this});
}
