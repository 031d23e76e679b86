#pragma once
// What a screen reader is told about a surface that its owner draws (the paint boxes and shapes).
// Until its owner describes it, it is a plain named area. The description is looked up at every
// question, so it holds whenever the reader first asked. Its actions, and those of the parts drawn
// on it (the palette's cells), run the owner's commands once the reader's call has returned.
#include <QAccessibleWidget>
#include <QList>
#include <QRect>
#include <functional>

struct AkcjaPowierzchni {
    QString nazwa;                    // the action's name on the bus
    QString opis;                     // what it does, for the reader
    std::function<void(int)> wykonaj; // given the part's index; -1 for the surface itself
};

struct OpisPowierzchni {
    QAccessible::Role rola = QAccessible::Client;
    QList<AkcjaPowierzchni> akcje;
    std::function<QString()> opis; // the description, asked at every question; none: the tooltip
    // Parts drawn on the surface, each with actions of its own.
    int czesci = 0;
    QAccessible::Role rolaCzesci = QAccessible::ListItem;
    std::function<QRect(int)> prostokatCzesci; // in the surface's pixels
    std::function<QString(int)> nazwaCzesci;
    std::function<bool(int)> wybranaCzesc; // none: the parts cannot be selected
    QList<AkcjaPowierzchni> akcjeCzesci;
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
