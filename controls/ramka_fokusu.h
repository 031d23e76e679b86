#pragma once
// A frame round whichever control of a window has the keyboard focus: black with a white line
// inside, drawn above the panels, so that it shows on every control against any ground, whatever the
// control's own style draws of its focus (a faint line, a dotted frame, nothing).
#include <QFocusFrame>
#include <QPointer>

// A focus frame as Qt knows one, so that screen readers are not shown it as a part of the window.
class RamkaFokusu : public QFocusFrame {
    Q_OBJECT
public:
    explicit RamkaFokusu(QWidget* okno);

    // Follows the focused control to where it now stands (after the panels' layout has moved it).
    void odswiez();

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QPointer<QWidget> fokus_;
};
