#pragma once
// A surface whose owner draws it and handles its mouse: the paint boxes of the main window.
#include <QWidget>
#include <functional>

class QPainter;

class TPaintBox : public QWidget {
    Q_OBJECT
public:
    explicit TPaintBox(QWidget* parent = nullptr);

    std::function<void(TPaintBox*, QPainter&)> OnPaint;
    std::function<void(TPaintBox*, Qt::MouseButton, Qt::KeyboardModifiers, int, int)> OnMouseDown;
    std::function<void(TPaintBox*, Qt::MouseButton, Qt::KeyboardModifiers, int, int)> OnMouseUp;
    // Fires for every movement over the box, with or without a button held.
    std::function<void(TPaintBox*, Qt::KeyboardModifiers, int, int)> OnMouseMove;
    // Left button pressed and released over the box.
    std::function<void(TPaintBox*)> OnClick;

    // Repaints the box at once, before it returns (with the tick's other repaints, in a tick).
    void repaintNow();

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;

private:
    bool lewy_wcisniety_ = false;
};
