#pragma once
// A rectangle with an outline pen and a fill brush (or none), like the swatch and the frames of
// the main window. Qt has no widget that draws just that.
#include "colour/kolor.h"
#include <QWidget>
#include <functional>

class TShape : public QWidget {
    Q_OBJECT
public:
    explicit TShape(QWidget* parent = nullptr);

    TColor BrushColor() const { return brushColor_; }
    // Repaints at once.
    void setBrushColor(TColor c);
    bool BrushClear() const { return brushClear_; }
    void setBrushClear(bool clear);
    TColor PenColor() const { return penColor_; }
    void setPenColor(TColor c);

    // Any mouse button pressed on the shape.
    std::function<void(Qt::MouseButton, Qt::KeyboardModifiers, int, int)> OnMouseDown;

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;

private:
    TColor brushColor_ = 0xFFFFFF;
    bool brushClear_ = false;
    TColor penColor_ = 0x000000;
};
