#include "controls/klik_dostepny.h"
#include <QCoreApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

void kliknij_po_powrocie(QWidget* w, QPoint punkt, Qt::MouseButton przycisk) {
    QTimer::singleShot(0, w, [w = QPointer<QWidget>(w), punkt, przycisk] {
        const QPointF p(punkt);
        QMouseEvent wcisniecie(QEvent::MouseButtonPress, p, w->mapToGlobal(p), przycisk, przycisk,
                               Qt::NoModifier);
        QCoreApplication::sendEvent(w, &wcisniecie);
        // The press may have opened a modal window, and the control may be gone after it.
        if (!w)
            return;
        QMouseEvent puszczenie(QEvent::MouseButtonRelease, p, w->mapToGlobal(p), przycisk, Qt::NoButton,
                               Qt::NoModifier);
        QCoreApplication::sendEvent(w, &puszczenie);
    });
}
