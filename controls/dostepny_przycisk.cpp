#include "controls/dostepny_przycisk.h"
#include "controls/po_powrocie.h"
#include "controls/tpuxbutton.h"

DostepnyPrzycisk::DostepnyPrzycisk(TPUXButton* b) : QAccessibleWidget(b, QAccessible::Button) {}

TPUXButton* DostepnyPrzycisk::przycisk() const {
    return static_cast<TPUXButton*>(widget());
}

QString DostepnyPrzycisk::text(QAccessible::Text t) const {
    if (t != QAccessible::Name)
        return QAccessibleWidget::text(t);
    // The buttons show only a picture: the hint says what they do.
    if (!widget()->accessibleName().isEmpty())
        return widget()->accessibleName();
    if (!widget()->toolTip().isEmpty())
        return widget()->toolTip();
    QString napis = przycisk()->Caption();
    return napis.remove(QLatin1Char('&'));
}

QAccessible::State DostepnyPrzycisk::state() const {
    QAccessible::State s = QAccessibleWidget::state();
    const TPUXButton* b = przycisk();
    s.pressed = b->Down() || b->ButtonState() == gsDown;
    if (b->GroupIndex() != 0) {
        s.checkable = true;
        s.checked = b->Down();
    }
    return s;
}

QStringList DostepnyPrzycisk::actionNames() const {
    return QStringList{pressAction()} + QAccessibleWidget::actionNames();
}

void DostepnyPrzycisk::doAction(const QString& actionName) {
    if (actionName == pressAction())
        po_powrocie(widget(), [b = przycisk()] { b->click(); });
    else
        QAccessibleWidget::doAction(actionName);
}

QAccessibleInterface* DostepnyPrzycisk::fabryka(const QString& klasa, QObject* o) {
    if (klasa == QLatin1String("TPUXButton") && o && o->isWidgetType())
        return new DostepnyPrzycisk(static_cast<TPUXButton*>(o));
    return nullptr;
}
