#pragma once
// A click asked for by a screen reader's action: the press and release that the mouse would send,
// at a point of the control, so that it takes the click's own path. It runs once the reader's call
// has returned, for a click may open a modal window, which would hold the reader's answer.
#include <QPoint>
#include <Qt>

class QWidget;

void kliknij_po_powrocie(QWidget* w, QPoint punkt, Qt::MouseButton przycisk = Qt::LeftButton);
