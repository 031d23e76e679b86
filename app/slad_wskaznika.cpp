#include "app/slad_wskaznika.h"
#include <QApplication>
#include <QEnterEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

SladWskaznika::SladWskaznika(QWidget* okno) : QObject(okno), okno_(okno) {
    // The native window's own events are watched, from whenever it is created: an application
    // filter would see every event of every object, paints and timers included.
    okno->installEventFilter(this);
    if (QWindow* natywne = okno->windowHandle())
        natywne->installEventFilter(this);
}

bool SladWskaznika::eventFilter(QObject* obiekt, QEvent* zdarzenie) {
    if (obiekt == okno_) {
        if (zdarzenie->type() == QEvent::WinIdChange && okno_->windowHandle())
            okno_->windowHandle()->installEventFilter(this); // once only, however often
        return false;
    }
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
        const auto* e = static_cast<QEnterEvent*>(zdarzenie);
        globalna_ = e->globalPosition();
        przyciski_ = e->buttons();
    } else {
        // Moves while a button is held arrive from off the window as well, and say where.
        stan_ = Stan::Nad;
        const auto* e = static_cast<QMouseEvent*>(zdarzenie);
        globalna_ = e->globalPosition();
        przyciski_ = e->buttons();
    }
    return false;
}

bool SladWskaznika::mozeBycNad(const QWidget* kontrolka) const {
    if (stan_ == Stan::Nieznany || QGuiApplication::modalWindow())
        return true;
    if (stan_ == Stan::Poza || kontrolka->window() != okno_)
        return false;
    // A pixel of slack for the rounding of fractional positions.
    const QPoint p = kontrolka->mapFrom(okno_, okno_->mapFromGlobal(globalna_).toPoint());
    return kontrolka->rect().adjusted(-1, -1, 1, 1).contains(p);
}

std::optional<QPointF> SladWskaznika::pozycja() const {
    if (stan_ != Stan::Nad || przyciski_ != Qt::NoButton || QGuiApplication::modalWindow() ||
        QApplication::activePopupWidget())
        return std::nullopt;
    // A release off the window, after a drag, is the last word until the crossing in.
    if (!okno_->rect().contains(okno_->mapFromGlobal(globalna_).toPoint()))
        return std::nullopt;
    return globalna_;
}
