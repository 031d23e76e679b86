#pragma once
// What a screen reader is told about a panel's title bar: a button named by the panel's title,
// expanded or collapsed with its panel, whose press action folds or unfolds the panel as a click
// does. Its surface speaks through it and is not shown as a part of its own.
#include <QAccessibleWidget>

class TChwytak;

class DostepnyChwytak : public QAccessibleWidget {
public:
    explicit DostepnyChwytak(TChwytak* c);

    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString& actionName) const override;

    static QAccessibleInterface* fabryka(const QString& klasa, QObject* o);

private:
    TChwytak* chwytak() const;
};
