#include "odmalowanie/puste_najechanie.h"
#include <QCoreApplication>
#include <QEvent>
#include <QHoverEvent>
#include <QImage>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QWidget>
#include <vector>

namespace {

// Drawn twice, the second drawing kept: a style may draw a look differently the first time it
// meets it (Fusion's slider ticks, while it fills its cache of pictures for that look).
QImage obraz(QWidget* w) {
    QImage wynik(w->size(), QImage::Format_ARGB32_Premultiplied);
    for (int i = 0; i < 2; ++i) {
        wynik.fill(Qt::transparent);
        w->render(&wynik, QPoint(), QRegion(), QWidget::DrawChildren);
    }
    return wynik;
}

// Sent with the control's own repaints held back: the look is read here, not shown.
void najedz(QWidget* w, QEvent::Type typ, QPointF gdzie, QPointF bylo) {
    const bool bez = w->testAttribute(Qt::WA_UpdatesDisabled);
    w->setAttribute(Qt::WA_UpdatesDisabled, true);
    QHoverEvent e(typ, gdzie, w->mapToGlobal(gdzie), bylo);
    QCoreApplication::sendEvent(w, &e);
    w->setAttribute(Qt::WA_UpdatesDisabled, bez);
}

// Where the slider's style puts its handle, from the slider's public state.
QPoint uchwyt(const QSlider* s) {
    QStyleOptionSlider o;
    o.initFrom(s);
    o.subControls = QStyle::SC_All;
    o.orientation = s->orientation();
    if (s->orientation() == Qt::Horizontal)
        o.state |= QStyle::State_Horizontal;
    o.minimum = s->minimum();
    o.maximum = s->maximum();
    o.tickPosition = s->tickPosition();
    o.tickInterval = s->tickInterval();
    o.upsideDown = s->orientation() == Qt::Horizontal
                       ? s->invertedAppearance() != (o.direction == Qt::RightToLeft)
                       : !s->invertedAppearance();
    o.sliderPosition = s->sliderPosition();
    o.sliderValue = s->value();
    o.singleStep = s->singleStep();
    o.pageStep = s->pageStep();
    return s->style()->subControlRect(QStyle::CC_Slider, &o, QStyle::SC_SliderHandle, s).center();
}

} // namespace

bool wyglada_inaczej_pod_wskaznikiem(QWidget* w) {
    // The middle of the control, and a slider's handle, which some styles light on its own.
    std::vector<QPoint> miejsca{w->rect().center()};
    if (const auto* s = qobject_cast<const QSlider*>(w))
        miejsca.push_back(uchwyt(s));
    const QImage zwykly = obraz(w);
    const bool bylPod = w->testAttribute(Qt::WA_UnderMouse);
    bool inaczej = false;
    for (const QPoint p : miejsca) {
        w->setAttribute(Qt::WA_UnderMouse, true);
        najedz(w, QEvent::HoverEnter, p, QPointF(-1, -1));
        najedz(w, QEvent::HoverMove, p, p);
        inaczej = obraz(w) != zwykly;
        najedz(w, QEvent::HoverLeave, QPointF(-1, -1), p);
        w->setAttribute(Qt::WA_UnderMouse, bylPod);
        if (inaczej)
            break;
    }
    return inaczej;
}

void pomin_puste_najechania(QWidget* okno) {
    // The style turns hover events on when it polishes a control; the check comes after.
    okno->ensurePolished();
    for (QWidget* w : okno->findChildren<QWidget*>())
        if (!w->isWindow() && w->testAttribute(Qt::WA_Hover) && !wyglada_inaczej_pod_wskaznikiem(w))
            w->setAttribute(Qt::WA_Hover, false);
}
