#include "controls/dostepny_suwak.h"
#include <QHash>
#include <QRegularExpression>
#include <QSlider>
#include <algorithm>
#include <cmath>

namespace {

QHash<const QObject*, PodpisSuwaka>& podpisy() {
    static QHash<const QObject*, PodpisSuwaka> tabela;
    return tabela;
}

} // namespace

void opisz_suwak(QSlider* s, PodpisSuwaka podpis) {
    podpisy().insert(s, std::move(podpis));
    QObject::connect(s, &QObject::destroyed, [s] { podpisy().remove(s); });
}

double liczba_podpisu(const QString& podpis, double* krok) {
    static const QRegularExpression liczba(QStringLiteral("^\\s*([-+\u2212]?\\d+)(?:[.,](\\d+))?"));
    const QRegularExpressionMatch m = liczba.match(podpis);
    if (!m.hasMatch()) {
        if (krok)
            *krok = 1.0;
        return 0.0;
    }
    QString calosc = m.captured(1);
    calosc.replace(QChar(0x2212), QLatin1Char('-'));
    const QString ulamek = m.captured(2);
    if (krok)
        *krok = std::pow(10.0, -double(ulamek.size()));
    const double wartosc =
        (calosc + QLatin1Char('.') + (ulamek.isEmpty() ? QStringLiteral("0") : ulamek)).toDouble();
    return wartosc;
}

DostepnySuwak::DostepnySuwak(QSlider* s) : QAccessibleWidget(s, QAccessible::Slider) {}

QString DostepnySuwak::podpis_(int v) const {
    const auto it = podpisy().constFind(widget());
    return it == podpisy().cend() ? QString::number(v) : (*it)(v);
}

QSlider* DostepnySuwak::suwak() const {
    return static_cast<QSlider*>(widget());
}

QString DostepnySuwak::text(QAccessible::Text t) const {
    if (t == QAccessible::Value)
        return podpis_(suwak()->value());
    return QAccessibleWidget::text(t);
}

void* DostepnySuwak::interface_cast(QAccessible::InterfaceType t) {
    if (t == QAccessible::ValueInterface)
        return static_cast<QAccessibleValueInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
}

QVariant DostepnySuwak::currentValue() const {
    return liczba_podpisu(podpis_(suwak()->value()));
}

void DostepnySuwak::setCurrentValue(const QVariant& value) {
    // The position whose label is nearest to the number asked for.
    const double cel = value.toDouble();
    int najlepsza = suwak()->value();
    double odleglosc = std::abs(liczba_podpisu(podpis_(najlepsza)) - cel);
    for (int v = suwak()->minimum(); v <= suwak()->maximum(); ++v) {
        const double d = std::abs(liczba_podpisu(podpis_(v)) - cel);
        if (d < odleglosc) {
            odleglosc = d;
            najlepsza = v;
        }
    }
    suwak()->setValue(najlepsza);
}

QVariant DostepnySuwak::maximumValue() const {
    const double a = liczba_podpisu(podpis_(suwak()->minimum()));
    const double b = liczba_podpisu(podpis_(suwak()->maximum()));
    return std::max(a, b);
}

QVariant DostepnySuwak::minimumValue() const {
    const double a = liczba_podpisu(podpis_(suwak()->minimum()));
    const double b = liczba_podpisu(podpis_(suwak()->maximum()));
    return std::min(a, b);
}

QVariant DostepnySuwak::minimumStepSize() const {
    double krok = 1.0;
    liczba_podpisu(podpis_(suwak()->value()), &krok);
    return krok;
}

QAccessibleInterface* DostepnySuwak::fabryka(const QString& klasa, QObject* o) {
    if (klasa != QLatin1String("QSlider") || !o || !o->isWidgetType())
        return nullptr;
    return new DostepnySuwak(static_cast<QSlider*>(o));
}
