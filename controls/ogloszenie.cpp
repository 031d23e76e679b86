#include "controls/ogloszenie.h"
#include "controls/tpuxbutton.h"
#include <QAccessibleObject>
#include <QWidget>
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
#include <QAccessibleAnnouncementEvent>
#endif

namespace {

// No widget: it takes no room, is never drawn and is no child in the window's tree.
class Ogloszenie : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    QString tekst;
};

class DostepneOgloszenie : public QAccessibleObject {
public:
    explicit DostepneOgloszenie(Ogloszenie* o) : QAccessibleObject(o) {}
    Ogloszenie* ogloszenie() const { return static_cast<Ogloszenie*>(object()); }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(ogloszenie()->parent());
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name ? ogloszenie()->tekst : QString();
    }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override { return {}; }
};

} // namespace

void oglos(QWidget* w, const QString& tekst) {
    if (!QAccessible::isActive())
        return;
    QWidget* okno = w->window();
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    // Qt's own announcement, which the bus carries as one: readers speak it whatever has the focus.
    QAccessibleAnnouncementEvent e(okno, tekst);
    QAccessible::updateAccessibility(&e);
#else
    auto* o = okno->findChild<Ogloszenie*>(QString(), Qt::FindDirectChildrenOnly);
    if (!o)
        o = new Ogloszenie(okno);
    o->tekst = tekst;
    // A notification that shows is what readers speak at once.
    QAccessibleEvent e(o, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&e);
#endif
}

void oglos_przelacznik(TPUXButton* b) {
    oglos(b, b->toolTip() + (b->Down() ? QStringLiteral(": włączone") : QStringLiteral(": wyłączone")));
}

QAccessibleInterface* fabryka_ogloszen(const QString& klasa, QObject* o) {
    if (klasa == QLatin1String("Ogloszenie") && o)
        return new DostepneOgloszenie(static_cast<Ogloszenie*>(o));
    return nullptr;
}

#include "ogloszenie.moc"
