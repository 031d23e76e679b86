#pragma once
// A control that draws every pixel it covers in one call, into a painter set at its top-left
// corner and prepared as a painter on the control itself would be (its pen, ground, font and
// direction): a synchronous repaint paints it straight into the window's back buffer, past Qt's widget
// rendering and its paint event. Its paint event makes the same call.
class QPainter;

class QImage;

class MalujeSam {
public:
    virtual void malujNa(QPainter& p) = 0;
    // Writes every pixel of the control straight into `obraz`, a Format_RGB32 picture of the
    // control's size over the back buffer's memory, where that needs no painter; false, with nothing
    // written, where it does. No painter is then opened for a repaint of such controls alone.
    virtual bool malujWprost(QImage& obraz) {
        (void)obraz;
        return false;
    }

protected:
    ~MalujeSam() = default;
};
