#include "controls/tpaintbox.h"
#include "odmalowanie/odmaluj.h"
#include <QMouseEvent>
#include <QPainter>

TPaintBox::TPaintBox(QWidget* parent) : QWidget(parent) {
    setMouseTracking(true);
}

void TPaintBox::repaintNow() {
    odmaluj_teraz({this});
}

void TPaintBox::paintEvent(QPaintEvent*) {
    if (!OnPaint)
        return;
    QPainter p(this);
    OnPaint(this, p);
}

void TPaintBox::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton)
        lewy_wcisniety_ = true;
    const QPoint pos = e->position().toPoint();
    if (OnMouseDown)
        OnMouseDown(this, e->button(), e->modifiers(), pos.x(), pos.y());
}

void TPaintBox::mouseReleaseEvent(QMouseEvent* e) {
    const QPoint pos = e->position().toPoint();
    if (OnMouseUp)
        OnMouseUp(this, e->button(), e->modifiers(), pos.x(), pos.y());
    if (e->button() == Qt::LeftButton && lewy_wcisniety_) {
        lewy_wcisniety_ = false;
        if (rect().contains(pos) && OnClick)
            OnClick(this);
    }
}

void TPaintBox::mouseMoveEvent(QMouseEvent* e) {
    const QPoint pos = e->position().toPoint();
    if (OnMouseMove)
        OnMouseMove(this, e->modifiers(), pos.x(), pos.y());
}
