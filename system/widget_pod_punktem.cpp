#include "system/widget_pod_punktem.h"
#include <QApplication>
#include <QWidget>

QWidget* widget_pod_punktem(QPoint globalPos) {
    // widgetAt walks the widget tree by geometry and does not skip disabled widgets.
    return QApplication::widgetAt(globalPos);
}
