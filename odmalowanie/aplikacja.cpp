#include "odmalowanie/aplikacja.h"
#include "odmalowanie/odmaluj.h"

Aplikacja::Aplikacja(int& argc, char** argv) : QApplication(argc, argv) {
    new Odmalowania(this);
}

bool Aplikacja::notify(QObject* odbiorca, QEvent* e) {
    const QEvent::Type t = e->type();
    if ((t == QEvent::MouseMove || t == QEvent::Enter || t == QEvent::Leave) && odbiorca->isWindowType()) {
        const JednoOdmalowanie razem;
        return QApplication::notify(odbiorca, e);
    }
    return QApplication::notify(odbiorca, e);
}
