#pragma once
// A control that draws every pixel it covers in one call, into a painter set at its top-left
// corner and prepared as a painter on the control itself would be (its pen, ground, font and
// direction): a synchronous repaint paints it straight onto the shared canvas, past Qt's widget
// rendering and its paint event. Its paint event makes the same call.
class QPainter;

class MalujeSam {
public:
    virtual void malujNa(QPainter& p) = 0;

protected:
    ~MalujeSam() = default;
};
