#pragma once
// A value shown as a label that a screen reader reads with its caption ("Współczynnik kontrastu:
// 4.52:1"), reached with Tab. A new value raises no event: a colour followed 14 times a second
// would otherwise be spoken 14 times a second; the window says its result when asked.
#include <QLabel>

class QAccessibleInterface;

class WartoscDostepna : public QLabel {
    Q_OBJECT
public:
    WartoscDostepna(const QString& podpis, QWidget* rodzic);
    QString podpis() const { return accessibleName(); }
    // The caption and the value, as a reader says them.
    QString odczyt() const;

    static QAccessibleInterface* fabryka(const QString& klasa, QObject* o);

protected:
    void paintEvent(QPaintEvent* e) override;
};
