#pragma once
// The surface of a grabber bar: tracks mouse-over and pressed states and hands clicks, the wheel
// and the keyboard focus to the bar that owns it.
#include <QWidget>
#include <functional>

class QPainter;

class TChwPntBox : public QWidget {
    Q_OBJECT
public:
    explicit TChwPntBox(QWidget* owner);

    std::function<void(TChwPntBox*, QPainter&)> OnPaint;

    bool MouseIn() const { return mouseIn_; }
    bool Wcisniety() const { return wcisniety_; }

protected:
    void paintEvent(QPaintEvent*) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;

private:
    void MyszWcisnieta();
    void MyszPuszczona();

    bool mouseIn_ = false;
    bool wcisniety_ = false;
    bool lewy_wcisniety_ = false; // a left press began here: its release over the box is a click
};
