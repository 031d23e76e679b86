#include "controls/dostepna_powierzchnia.h"
#include "controls/po_powrocie.h"
#include <QHash>
#include <QPointer>
#include <QWidget>
#include <vector>

namespace {

struct Wpis {
    OpisPowierzchni opis;
    // What the reader last heard of the parts.
    QStringList nazwy;
    std::vector<bool> wybrane;
};

QHash<const QWidget*, Wpis>& opisy() {
    static QHash<const QWidget*, Wpis> tabela;
    return tabela;
}

const OpisPowierzchni* opis_dla(const QWidget* w) {
    const auto it = opisy().constFind(w);
    return it == opisy().cend() ? nullptr : &it->opis;
}

const AkcjaPowierzchni* akcja(const QList<AkcjaPowierzchni>& akcje, const QString& nazwa) {
    for (const AkcjaPowierzchni& a : akcje)
        if (a.nazwa == nazwa)
            return &a;
    return nullptr;
}

// One part drawn on a surface: no object of its own, everything asked of the surface's description.
class DostepnaCzesc : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    DostepnaCzesc(QWidget* w, int i) : w_(w), i_(i) {}

    bool isValid() const override { return w_ && opis() && i_ < opis()->czesci; }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return w_ ? w_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(w_); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    void setText(QAccessible::Text, const QString&) override {}
    QAccessible::Role role() const override { return opis() ? opis()->rolaCzesci : QAccessible::NoRole; }

    QString text(QAccessible::Text t) const override {
        if (t != QAccessible::Name || !isValid() || !opis()->nazwaCzesci)
            return {};
        return opis()->nazwaCzesci(i_);
    }

    QRect rect() const override {
        if (!isValid())
            return {};
        const QRect r = wlasny_prostokat();
        return QRect(w_->mapToGlobal(r.topLeft()), r.size());
    }

    QAccessible::State state() const override {
        QAccessible::State s;
        if (!isValid()) {
            s.invalid = true;
            return s;
        }
        s.disabled = !w_->isEnabled();
        s.invisible = !w_->isVisible();
        s.offscreen = !w_->visibleRegion().intersects(wlasny_prostokat());
        if (opis()->wybranaCzesc) {
            s.selectable = true;
            s.selected = opis()->wybranaCzesc(i_);
        }
        return s;
    }

    void* interface_cast(QAccessible::InterfaceType t) override {
        return t == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }

    QStringList actionNames() const override {
        QStringList nazwy;
        if (isValid())
            for (const AkcjaPowierzchni& a : opis()->akcjeCzesci)
                nazwy << a.nazwa;
        return nazwy;
    }

    QString localizedActionDescription(const QString& nazwa) const override {
        const AkcjaPowierzchni* a = isValid() ? akcja(opis()->akcjeCzesci, nazwa) : nullptr;
        return a ? a->opis : QString();
    }

    void doAction(const QString& nazwa) override {
        const AkcjaPowierzchni* a = isValid() ? akcja(opis()->akcjeCzesci, nazwa) : nullptr;
        if (a && a->wykonaj)
            po_powrocie(w_, [w = a->wykonaj, i = i_] { w(i); });
    }

    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    const OpisPowierzchni* opis() const { return w_ ? opis_dla(w_) : nullptr; }
    QRect wlasny_prostokat() const {
        return opis()->prostokatCzesci ? opis()->prostokatCzesci(i_) : w_->rect();
    }

    QPointer<QWidget> w_;
    int i_;
};

} // namespace

void opisz_powierzchnie(QWidget* w, OpisPowierzchni opis) {
    const bool nowy = !opisy().contains(w);
    opisy()[w] = Wpis{std::move(opis), {}, {}};
    if (nowy)
        QObject::connect(w, &QObject::destroyed, [w] { opisy().remove(w); });
}

void zglos_zmiane_czesci(QWidget* w) {
    if (!QAccessible::isActive())
        return;
    const auto it = opisy().find(w);
    if (it == opisy().end() || !it->opis.nazwaCzesci)
        return;
    QAccessibleInterface* powierzchnia = QAccessible::queryAccessibleInterface(w);
    const OpisPowierzchni& opis = it->opis;
    const bool pierwszy_raz = it->nazwy.size() != opis.czesci;
    it->nazwy.resize(opis.czesci);
    it->wybrane.resize(std::size_t(opis.czesci));
    for (int i = 0; i < opis.czesci; ++i) {
        const QString nazwa = opis.nazwaCzesci(i);
        const bool wybrana = opis.wybranaCzesc && opis.wybranaCzesc(i);
        QAccessibleInterface* czesc = powierzchnia ? powierzchnia->child(i) : nullptr;
        if (czesc && !pierwszy_raz && nazwa != it->nazwy[i]) {
            QAccessibleEvent e(czesc, QAccessible::NameChanged);
            QAccessible::updateAccessibility(&e);
        }
        if (czesc && !pierwszy_raz && wybrana != it->wybrane[std::size_t(i)]) {
            QAccessible::State zmiana;
            zmiana.selected = true;
            QAccessibleStateChangeEvent e(czesc, zmiana);
            QAccessible::updateAccessibility(&e);
        }
        it->nazwy[i] = nazwa;
        it->wybrane[std::size_t(i)] = wybrana;
    }
}

DostepnaPowierzchnia::DostepnaPowierzchnia(QWidget* w) : QAccessibleWidget(w) {}

DostepnaPowierzchnia::~DostepnaPowierzchnia() {
    for (QAccessible::Id id : czesci_)
        QAccessible::deleteAccessibleInterface(id);
}

QAccessible::Role DostepnaPowierzchnia::role() const {
    const OpisPowierzchni* opis = opis_dla(widget());
    return opis ? opis->rola : QAccessibleWidget::role();
}

QString DostepnaPowierzchnia::text(QAccessible::Text t) const {
    const OpisPowierzchni* opis = opis_dla(widget());
    if (t == QAccessible::Description && opis && opis->opis)
        return opis->opis();
    return QAccessibleWidget::text(t);
}

int DostepnaPowierzchnia::childCount() const {
    const OpisPowierzchni* opis = opis_dla(widget());
    return opis && opis->czesci > 0 ? opis->czesci : QAccessibleWidget::childCount();
}

QAccessibleInterface* DostepnaPowierzchnia::child(int index) const {
    const OpisPowierzchni* opis = opis_dla(widget());
    if (!opis || opis->czesci <= 0)
        return QAccessibleWidget::child(index);
    if (index < 0 || index >= opis->czesci)
        return nullptr;
    while (czesci_.size() <= index)
        czesci_ << QAccessible::registerAccessibleInterface(new DostepnaCzesc(widget(), int(czesci_.size())));
    return QAccessible::accessibleInterface(czesci_[index]);
}

int DostepnaPowierzchnia::indexOfChild(const QAccessibleInterface* child) const {
    const OpisPowierzchni* opis = opis_dla(widget());
    if (!opis || opis->czesci <= 0)
        return QAccessibleWidget::indexOfChild(child);
    for (int i = 0; i < czesci_.size(); ++i)
        if (QAccessible::accessibleInterface(czesci_[i]) == child)
            return i;
    return -1;
}

QAccessibleInterface* DostepnaPowierzchnia::childAt(int x, int y) const {
    const OpisPowierzchni* opis = opis_dla(widget());
    if (!opis || opis->czesci <= 0)
        return QAccessibleWidget::childAt(x, y);
    for (int i = 0; i < opis->czesci; ++i)
        if (QAccessibleInterface* c = child(i); c && c->rect().contains(x, y))
            return c;
    return nullptr;
}

QStringList DostepnaPowierzchnia::actionNames() const {
    QStringList nazwy;
    if (const OpisPowierzchni* opis = opis_dla(widget()))
        for (const AkcjaPowierzchni& a : opis->akcje)
            nazwy << a.nazwa;
    return nazwy + QAccessibleWidget::actionNames();
}

QString DostepnaPowierzchnia::localizedActionDescription(const QString& name) const {
    const OpisPowierzchni* opis = opis_dla(widget());
    if (const AkcjaPowierzchni* a = opis ? akcja(opis->akcje, name) : nullptr)
        return a->opis;
    return QAccessibleWidget::localizedActionDescription(name);
}

void DostepnaPowierzchnia::doAction(const QString& actionName) {
    const OpisPowierzchni* opis = opis_dla(widget());
    if (const AkcjaPowierzchni* a = opis ? akcja(opis->akcje, actionName) : nullptr) {
        if (a->wykonaj)
            po_powrocie(widget(), [w = a->wykonaj] { w(-1); });
    } else
        QAccessibleWidget::doAction(actionName);
}

QAccessibleInterface* DostepnaPowierzchnia::fabryka(const QString& klasa, QObject* o) {
    if ((klasa == QLatin1String("TPaintBox") || klasa == QLatin1String("TShape")) && o && o->isWidgetType())
        return new DostepnaPowierzchnia(static_cast<QWidget*>(o));
    return nullptr;
}
