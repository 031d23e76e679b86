#include "kontrast/wartosc_dostepna.h"
#include <QAccessibleWidget>
#include <QPainter>
#include <QStyleOptionFocusRect>

namespace {

class DostepnaWartosc : public QAccessibleWidget {
public:
    explicit DostepnaWartosc(WartoscDostepna* w) : QAccessibleWidget(w, QAccessible::StaticText) {}
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name)
            return static_cast<WartoscDostepna*>(widget())->odczyt();
        return QAccessibleWidget::text(t);
    }
};

} // namespace

WartoscDostepna::WartoscDostepna(const QString& podpis, QWidget* rodzic) : QLabel(rodzic) {
    // A label with a name of its own tells no reader of its new text.
    setAccessibleName(podpis);
    setFocusPolicy(Qt::TabFocus);
    static const bool zainstalowana = (QAccessible::installFactory(fabryka), true);
    Q_UNUSED(zainstalowana);
}

void WartoscDostepna::paintEvent(QPaintEvent* e) {
    QLabel::paintEvent(e);
    // Where Tab has got to, as Qt's own controls show it.
    if (hasFocus()) {
        QPainter p(this);
        QStyleOptionFocusRect o;
        o.initFrom(this);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &o, &p, this);
    }
}

QString WartoscDostepna::odczyt() const {
    return podpis() + QStringLiteral(": ") + text();
}

QAccessibleInterface* WartoscDostepna::fabryka(const QString& klasa, QObject* o) {
    if (klasa == QLatin1String("WartoscDostepna") && o && o->isWidgetType())
        return new DostepnaWartosc(static_cast<WartoscDostepna*>(o));
    return nullptr;
}
