#include "controls/tpaintbox.h"
#include "odmalowanie/malowanie_wprost.h"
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
    if (!OnPaint && !OnPaintWprost)
        return;
    QPainter p(this);
    malujNa(p);
}

void TPaintBox::malujNa(QPainter& p) {
    // Straight into the picture being painted when it lets us, else through the painter.
    if (OnPaintWprost)
        if (std::optional<QImage> obraz = wycinek_wprost(p, rect()); obraz && OnPaintWprost(this, *obraz))
            return;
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
