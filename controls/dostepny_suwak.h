#pragma once
// What a screen reader is told about a slider whose value the window shows in a label of its own
// ("8.00 x", "-50%"): the value is that text, and the number the reader gets is the label's number,
// not the slider's position.
#include <QAccessibleWidget>
#include <functional>

class QSlider;

// The text the label shows for a position of the slider.
using PodpisSuwaka = std::function<QString(int)>;

// Describes the slider s for as long as it lives (looked up at every question, so it holds even
// for a slider whose interface was made before).
void opisz_suwak(QSlider* s, PodpisSuwaka podpis);

// The number a label shows at its start ("8.00 x" 8.0, "-50%" -50), and the step its decimals give.
double liczba_podpisu(const QString& podpis, double* krok = nullptr);

class DostepnySuwak : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit DostepnySuwak(QSlider* s);

    QString text(QAccessible::Text t) const override;
    void* interface_cast(QAccessible::InterfaceType t) override;

    QVariant currentValue() const override;
    void setCurrentValue(const QVariant& value) override;
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    QVariant minimumStepSize() const override;

    static QAccessibleInterface* fabryka(const QString& klasa, QObject* o);

private:
    QSlider* suwak() const;
    // The label's text for a position; a slider not described shows its position itself.
    QString podpis_(int v) const;
};
