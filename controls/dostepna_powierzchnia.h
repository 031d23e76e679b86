#pragma once
// What a screen reader is told about a surface that its owner draws (the paint boxes and shapes).
// Until its owner describes it, it is a plain named area. The description is looked up at every
// question, so it holds whenever the reader first asked. Its actions, and those of the parts drawn
// on it (the palette's cells), are clicks sent as the mouse sends them, down the click's own path.
#include <QAccessibleWidget>
#include <QList>
#include <QRect>
#include <functional>

struct AkcjaKlikniecia {
    QString nazwa; // the action's name on the bus
    QString opis;  // what it does, for the reader
    Qt::MouseButton przycisk = Qt::LeftButton;
};

struct OpisPowierzchni {
    QAccessible::Role rola = QAccessible::Client;
    QList<AkcjaKlikniecia> akcje;  // clicks at the middle of the surface
    std::function<QString()> opis; // the description, asked at every question; none: the tooltip
    // Parts drawn on the surface, each a click target of its own (at its middle).
    int czesci = 0;
    QAccessible::Role rolaCzesci = QAccessible::ListItem;
    std::function<QRect(int)> prostokatCzesci; // in the surface's pixels
    std::function<QString(int)> nazwaCzesci;
    std::function<bool(int)> wybranaCzesc; // none: the parts cannot be selected
    QList<AkcjaKlikniecia> akcjeCzesci;
};

// Describes the surface w for as long as it lives.
void opisz_powierzchnie(QWidget* w, OpisPowierzchni opis);

// The names or the selection of w's parts may have changed: the reader hears of those that did.
void zglos_zmiane_czesci(QWidget* w);

class DostepnaPowierzchnia : public QAccessibleWidget {
public:
    explicit DostepnaPowierzchnia(QWidget* w);
    ~DostepnaPowierzchnia() override;

    QAccessible::Role role() const override;
    QString text(QAccessible::Text t) const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QStringList actionNames() const override;
    QString localizedActionDescription(const QString& name) const override;
    void doAction(const QString& actionName) override;

    static QAccessibleInterface* fabryka(const QString& klasa, QObject* o);

private:
    mutable QList<QAccessible::Id> czesci_; // the parts' interfaces, made on the first question
};
