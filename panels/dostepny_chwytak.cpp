#include "panels/dostepny_chwytak.h"
#include "controls/po_powrocie.h"
#include "panels/tchwpntbox.h"
#include "panels/tchwytak.h"

DostepnyChwytak::DostepnyChwytak(TChwytak* c) : QAccessibleWidget(c, QAccessible::Button) {}

TChwytak* DostepnyChwytak::chwytak() const {
    return static_cast<TChwytak*>(widget());
}

QString DostepnyChwytak::text(QAccessible::Text t) const {
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
        return chwytak()->Tytul();
    return QAccessibleWidget::text(t);
}

QAccessible::State DostepnyChwytak::state() const {
    QAccessible::State s = QAccessibleWidget::state();
    s.expandable = chwytak()->Chwyta() != nullptr;
    if (s.expandable) {
        s.expanded = !chwytak()->PomniejszonaWys();
        s.collapsed = chwytak()->PomniejszonaWys();
    }
    s.pressed = chwytak()->Pasek->Wcisniety();
    return s;
}

QStringList DostepnyChwytak::actionNames() const {
    return QStringList{pressAction()} + QAccessibleWidget::actionNames();
}

void DostepnyChwytak::doAction(const QString& actionName) {
    if (actionName == pressAction())
        po_powrocie(widget(), [c = chwytak()] { c->PrzelaczIOglos(); });
    else
        QAccessibleWidget::doAction(actionName);
}

QStringList DostepnyChwytak::keyBindingsForAction(const QString& actionName) const {
    if (actionName == pressAction())
        return {QStringLiteral("Space"), QStringLiteral("Return")};
    return QAccessibleWidget::keyBindingsForAction(actionName);
}

QAccessibleInterface* DostepnyChwytak::fabryka(const QString& klasa, QObject* o) {
    if (klasa == QLatin1String("TChwytak") && o && o->isWidgetType())
        return new DostepnyChwytak(static_cast<TChwytak*>(o));
    return nullptr;
}
