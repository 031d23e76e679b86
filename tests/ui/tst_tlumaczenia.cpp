// Qt's own texts in Polish whatever the locale: the colour dialog, its buttons and the text
// field's context menu.
#include "app/tlumaczenia.h"
#include <QApplication>
#include <QColorDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

class TstTlumaczenia : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void colourDialog_data();
    void colourDialog();
    void fieldMenu();
};

void TstTlumaczenia::initTestCase() {
    // An English desktop: the texts must not follow it.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QVERIFY2(wczytaj_tlumaczenia_qt(), "Qt's Polish translation (qt6-translations-l10n) not loaded");
}

void TstTlumaczenia::colourDialog_data() {
    QTest::addColumn<QString>("polski");
    QTest::newRow("pick from the screen") << QStringLiteral("&Wybierz kolor z ekranu");
    QTest::newRow("add to custom colours") << QStringLiteral("&Dodaj do własnych kolorów");
    QTest::newRow("cancel") << QStringLiteral("Anuluj");
}

void TstTlumaczenia::colourDialog() {
    QFETCH(QString, polski);
    QColorDialog d;
    d.setOption(QColorDialog::DontUseNativeDialog);
    QCOMPARE(d.windowTitle(), QStringLiteral("Wybierz kolor"));
    QStringList napisy;
    for (const QPushButton* b : d.findChildren<QPushButton*>())
        napisy << b->text();
    QVERIFY2(napisy.contains(polski), qPrintable(napisy.join(QLatin1String(" | "))));
}

void TstTlumaczenia::fieldMenu() {
    QLineEdit pole;
    std::unique_ptr<QMenu> menu(pole.createStandardContextMenu());
    QStringList napisy;
    for (const QAction* a : menu->actions())
        if (!a->isSeparator())
            napisy << a->text().section(QLatin1Char('\t'), 0, 0);
    QCOMPARE(napisy,
             (QStringList{QStringLiteral("&Cofnij"), QStringLiteral("&Przywróć"), QStringLiteral("W&ytnij"),
                          QStringLiteral("S&kopiuj"), QStringLiteral("&Wklej"), QStringLiteral("Usuń"),
                          QStringLiteral("Zaznacz wszystko")}));
}

QTEST_MAIN(TstTlumaczenia)
#include "tst_tlumaczenia.moc"
