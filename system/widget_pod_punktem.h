#pragma once
// The control under a point of the screen, disabled ones included, as hover checks need it.
#include <QPoint>

class QWidget;

// globalPos in Qt's global (logical) coordinates, as QCursor::pos() gives them; none when no
// window of the program lies there.
QWidget* widget_pod_punktem(QPoint globalPos);
