#include "controls/tshape.h"
#include "odmalowanie/odmaluj.h"
#include <QMouseEvent>
#include <QPainter>

TShape::TShape(QWidget* parent) : QWidget(parent) {}

void TShape::setBrushColor(TColor c) {
    if (c == brushColor_)
        return;
    // The swatch follows the colour under the cursor: shown with the tick's other repaints.
    zmien_i_odmaluj_teraz(this, [&] { brushColor_ = c; });
}

void TShape::setBrushClear(bool clear) {
    if (clear == brushClear_)
        return;
    brushClear_ = clear;
    update();
}

void TShape::setPenColor(TColor c) {
    if (c == penColor_)
        return;
    penColor_ = c;
    update();
}

void TShape::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // A one-pixel outline on the outermost pixels, the fill inside it.
    if (!brushClear_)
        p.fillRect(rect(), do_qcolor(brushColor_));
    p.setPen(QPen(do_qcolor(penColor_), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void TShape::mousePressEvent(QMouseEvent* e) {
    if (OnMouseDown)
        OnMouseDown(e->button(), e->modifiers(), e->position().toPoint().x(), e->position().toPoint().y());
}
