#pragma once
// A link label of the about window: shows its address, takes the keyboard focus (Tab) and shows it
// with a dotted frame, opens with Enter or Space as with a click, and is a link to screen readers.
#include <QAccessibleWidget>
#include <QLabel>

class TOdnosnik : public QLabel {
    Q_OBJECT
public:
    explicit TOdnosnik(const QString& adres, QWidget* parent = nullptr);

signals:
    void otworz();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
};

class DostepnyOdnosnik : public QAccessibleWidget {
public:
    explicit DostepnyOdnosnik(TOdnosnik* o);
    QString text(QAccessible::Text t) const override;
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString& actionName) const override;

    static QAccessibleInterface* fabryka(const QString& klasa, QObject* o);
};
