#include "controls/slad_wskaznika.h"
#include <QCoreApplication>
#include <QEnterEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

SladWskaznika::SladWskaznika(QWidget* okno) : QObject(okno), okno_(okno) {
    // The application's filter sees the native window's events however late it is created.
    qApp->installEventFilter(this);
}

bool SladWskaznika::eventFilter(QObject* obiekt, QEvent* zdarzenie) {
    switch (zdarzenie->type()) {
    case QEvent::Enter:
    case QEvent::Leave:
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
        break;
    default:
        return false;
    }
    if (obiekt != okno_->windowHandle())
        return false;
    if (zdarzenie->type() == QEvent::Leave) {
        stan_ = Stan::Poza;
    } else if (zdarzenie->type() == QEvent::Enter) {
        stan_ = Stan::Nad;
        pozycja_ = static_cast<QEnterEvent*>(zdarzenie)->position();
    } else {
        // Moves while a button is held arrive from off the window as well, and say where.
        stan_ = Stan::Nad;
        pozycja_ = static_cast<QMouseEvent*>(zdarzenie)->position();
    }
    return false;
}

bool SladWskaznika::mozeBycNad(const QWidget* kontrolka) const {
    if (stan_ == Stan::Nieznany || QGuiApplication::modalWindow())
        return true;
    if (stan_ == Stan::Poza || kontrolka->window() != okno_)
        return false;
    // A pixel of slack for the rounding of fractional positions.
    const QPoint p = kontrolka->mapFrom(okno_, pozycja_.toPoint());
    return kontrolka->rect().adjusted(-1, -1, 1, 1).contains(p);
}
