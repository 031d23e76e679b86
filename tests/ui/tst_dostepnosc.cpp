// What a screen reader finds in the main window: a name for every control, the readouts' text.
#include "app/form1.h"
#include "app/program.h"
#include <QAbstractButton>
#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

class TstDostepnosc : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { przygotuj_aplikacje(); }
    void everyControlHasAName();
    void readoutsExposeTheirText();
};

void TstDostepnosc::everyControlHasAName() {
    TForm1 form;
    QCoreApplication::processEvents(); // the posted layout requests
    QStringList nameless;
    const auto widgets = form.findChildren<QWidget*>();
    for (QWidget* w : widgets) {
        if (w->isWindow() || w->window() != &form || !w->isVisibleTo(&form))
            continue;
        // Parts of Qt's own composite widgets speak through their owners.
        if (w->objectName().startsWith(QLatin1String("qt_")))
            continue;
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
        if (!a || a->text(QAccessible::Name).trimmed().isEmpty())
            nameless << QStringLiteral("%1 (%2)").arg(w->objectName(),
                                                      QLatin1String(w->metaObject()->className()));
    }
    QVERIFY2(nameless.isEmpty(), qPrintable(nameless.join(QLatin1String(", "))));
}

void TstDostepnosc::readoutsExposeTheirText() {
    TForm1 form;
    form.ustawKolorWybrany(kolor_rgb(255, 128, 0));
    form.Odswiez(false);
    for (QLabel* st : {form.St1, form.St2, form.St3, form.St4, form.St5, form.St6}) {
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(st);
        QVERIFY(a);
        QCOMPARE(a->text(QAccessible::Name), st->text());
    }
    QAccessibleInterface* pole = QAccessible::queryAccessibleInterface(form.EdtKolor);
    QVERIFY(pole);
    QCOMPARE(pole->text(QAccessible::Value), QStringLiteral("#FF8000"));
}

QTEST_MAIN(TstDostepnosc)
#include "tst_dostepnosc.moc"
