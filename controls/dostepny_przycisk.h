#pragma once
// What a screen reader is told about a TPUXButton: a push button named by its hint, pressed while
// held or latched, checked while a toggle is latched, with a press action that clicks it. The
// button takes no focus; the action needs none.
#include <QAccessibleWidget>

class TPUXButton;

class DostepnyPrzycisk : public QAccessibleWidget {
public:
    explicit DostepnyPrzycisk(TPUXButton* b);

    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;

    static QAccessibleInterface* fabryka(const QString& klasa, QObject* o);

private:
    TPUXButton* przycisk() const;
};
