#include "about/odnosnik.h"
#include <QKeyEvent>
#include <QPainter>
#include <QTimer>

TOdnosnik::TOdnosnik(const QString& adres, QWidget* parent) : QLabel(adres, parent) {
    // Reached by Tab only: a click opens the address and leaves the focus where it was, so that
    // Enter at the next opening closes the window instead of opening the address again.
    setFocusPolicy(Qt::TabFocus);
}

void TOdnosnik::keyPressEvent(QKeyEvent* e) {
    const int k = e->key();
    if (e->modifiers() == Qt::NoModifier || e->modifiers() == Qt::KeypadModifier) {
        if (k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Space) {
            e->accept();
            emit otworz();
            return;
        }
    }
    QLabel::keyPressEvent(e);
}

void TOdnosnik::paintEvent(QPaintEvent* e) {
    QLabel::paintEvent(e);
    if (!hasFocus())
        return;
    // In the link's own colour, as the title bars of the main window show theirs.
    QPainter p(this);
    p.setPen(QPen(palette().color(QPalette::WindowText), 1, Qt::DotLine));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

DostepnyOdnosnik::DostepnyOdnosnik(TOdnosnik* o) : QAccessibleWidget(o, QAccessible::Link) {}

QString DostepnyOdnosnik::text(QAccessible::Text t) const {
    // Named by the address it shows.
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
        return static_cast<const TOdnosnik*>(widget())->text();
    return QAccessibleWidget::text(t);
}

QStringList DostepnyOdnosnik::actionNames() const {
    return QStringList{pressAction()} + QAccessibleWidget::actionNames();
}

void DostepnyOdnosnik::doAction(const QString& actionName) {
    if (actionName != pressAction()) {
        QAccessibleWidget::doAction(actionName);
        return;
    }
    // After the reader's call has returned: opening may take a while.
    QTimer::singleShot(0, object(), [o = static_cast<TOdnosnik*>(object())] { emit o->otworz(); });
}

QStringList DostepnyOdnosnik::keyBindingsForAction(const QString& actionName) const {
    if (actionName == pressAction())
        return {QStringLiteral("Return")};
    return QAccessibleWidget::keyBindingsForAction(actionName);
}

QAccessibleInterface* DostepnyOdnosnik::fabryka(const QString& klasa, QObject* o) {
    if (klasa == QLatin1String("TOdnosnik") && o && o->isWidgetType())
        return new DostepnyOdnosnik(static_cast<TOdnosnik*>(o));
    return nullptr;
}
