// The selected colour's readouts as one object: what a refresh keeps, which readout the colour
// field copies, and the strips it keeps of the last few colours.
#include "colour/gradient.h"
#include "colour/odczyty.h"
#include "colour/wybrany_kolor.h"
#include <QTest>

class TstWybranyKolor : public QObject {
    Q_OBJECT
private slots:
    void refreshKeepsBytesAndTexts();
    void fieldCopiesTheReadoutOfItsNotation_data();
    void fieldCopiesTheReadoutOfItsNotation();
    void stripOfTheShownColourKeptForReuse();
};

void TstWybranyKolor::refreshKeepsBytesAndTexts() {
    TWybranyKolor w;
    QCOMPARE(w.kolor(), TColor(0));
    const TColor pomaranczowy = kolor_rgb(0xFF, 0x80, 0x00);
    const auto& teksty = w.Odswiez(pomaranczowy);
    QCOMPARE(w.KolorR(), quint8(0xFF));
    QCOMPARE(w.KolorG(), quint8(0x80));
    QCOMPARE(w.KolorB(), quint8(0x00));
    QCOMPARE(w.kolor(), pomaranczowy);
    QCOMPARE(teksty, odczyty_koloru(pomaranczowy));
    QCOMPARE(w.odczyty()[0], QStringLiteral("#FF8000"));
}

void TstWybranyKolor::fieldCopiesTheReadoutOfItsNotation_data() {
    QTest::addColumn<int>("rodzaj");
    QTest::addColumn<QString>("wzor"); // empty: the field is not rewritten
    QTest::newRow("HTML copies St1") << 0 << QStringLiteral("#FF8000");
    QTest::newRow("Delphi copies St2") << 1 << QStringLiteral("$000080FF");
    QTest::newRow("an unknown notation copies none") << 2 << QString();
}

void TstWybranyKolor::fieldCopiesTheReadoutOfItsNotation() {
    QFETCH(int, rodzaj);
    QFETCH(QString, wzor);
    TWybranyKolor w;
    w.ustawRodzajKoloru(rodzaj);
    w.Odswiez(kolor_rgb(0xFF, 0x80, 0x00));
    QCOMPARE(w.RodzajKoloru(), rodzaj);
    const QString* pole = w.wzorPola();
    QCOMPARE(pole != nullptr, !wzor.isEmpty());
    if (pole)
        QCOMPARE(*pole, wzor);
}

void TstWybranyKolor::stripOfTheShownColourKeptForReuse() {
    TWybranyKolor w;
    const TColor a = kolor_rgb(10, 200, 30), b = kolor_rgb(250, 5, 99);
    w.Odswiez(a);
    const QImage& pierwszy = w.gradient(34, 286);
    QCOMPARE(pierwszy, obraz_gradientu(a, 34, 286));
    const uchar* piksele = pierwszy.constBits();
    w.Odswiez(b);
    QCOMPARE(w.gradient(34, 286), obraz_gradientu(b, 34, 286));
    // Back to a colour seen lately: the kept picture, not a new one.
    w.Odswiez(a);
    QCOMPARE(w.gradient(34, 286).constBits(), piksele);
    // Another size is another strip.
    QCOMPARE(w.gradient(20, 100), obraz_gradientu(a, 20, 100));
}

QTEST_APPLESS_MAIN(TstWybranyKolor)
#include "tst_wybrany_kolor.moc"
