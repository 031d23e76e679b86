#include "controls/tpaintbox.h"
#include <QMouseEvent>
#include <QPainter>

TPaintBox::TPaintBox(QWidget* parent) : QWidget(parent) {
    setMouseTracking(true);
}

void TPaintBox::paintEvent(QPaintEvent*) {
    if (!OnPaint)
        return;
    QPainter p(this);
    OnPaint(this, p);
}

void TPaintBox::malujNa(QPainter& p) {
    if (OnPaint)
        OnPaint(this, p);
}

bool TPaintBox::malujWprost(QImage& obraz) {
    return OnPaintWprost && OnPaintWprost(this, obraz);
}

void TPaintBox::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton)
        leftPressed_ = true;
    const QPoint pos = e->position().toPoint();
    if (OnMouseDown)
        OnMouseDown(this, e->button(), e->modifiers(), pos.x(), pos.y());
}

void TPaintBox::mouseReleaseEvent(QMouseEvent* e) {
    const QPoint pos = e->position().toPoint();
    if (OnMouseUp)
        OnMouseUp(this, e->button(), e->modifiers(), pos.x(), pos.y());
    if (e->button() == Qt::LeftButton && leftPressed_) {
        leftPressed_ = false;
        if (rect().contains(pos) && OnClick)
            OnClick(this);
    }
}

void TPaintBox::mouseMoveEvent(QMouseEvent* e) {
    const QPoint pos = e->position().toPoint();
    if (OnMouseMove)
        OnMouseMove(this, e->modifiers(), pos.x(), pos.y());
}
