// The palette of remembered colours on the window: the outlines it paints and the presses on it.
#include "app/form1.h"
#include "app/program.h"
#include "controls/tpaintbox.h"
#include "palette/paleta.h"
#include "screen/ekran_falszywy.h"
#include "tests/kontrolki_okna.h"
#include <QDir>
#include <QLabel>
#include <QTest>

class TstZapamietane : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void defaultsAtCreation();
    void firstStartOutlines();
    void highlights_data();
    void highlights();
    void presses_data();
    void presses();

private:
    std::unique_ptr<EkranDostep> czytnik; // the window's screen, which outlives it
    std::unique_ptr<TForm1> form;
    std::unique_ptr<KontrolkiOkna> ok;
};

namespace {
const QSize rozmiar(218, 99);
constexpr TColor zolty = kolor_rgb(255, 255, 0);

QRgb rgb(TColor c) {
    return do_qcolor(c).rgb();
}

// A distinct colour for every entry, none of them white.
TZapamietane rozne() {
    TZapamietane z{};
    for (int i = 0; i < LICZBA_ZAPAMIETANYCH; ++i)
        z[std::size_t(i)] = kolor_rgb(quint8(10 + i * 12), quint8(200 - i * 9), quint8(i * 5));
    return z;
}

QRect komorka(int i) {
    return komorka_palety(i / PALETA_KOLUMNY, i % PALETA_KOLUMNY, rozmiar);
}

// The thick outline reaches one pixel inside the cell, where the dotted one leaves the fill.
bool gruby_obrys(const QImage& obraz, int i) {
    const QRect k = komorka(i);
    return obraz.pixel(k.left() + 1, k.center().y()) == qRgb(255, 255, 255) &&
           obraz.pixel(k.center().x(), k.top() + 1) == qRgb(255, 255, 255);
}

// The cell's top edge alternates white dots and gaps in the cell's own colour, and nothing else.
bool kropkowany_obrys(const QImage& obraz, int i, TColor e) {
    const QRect k = komorka(i);
    int kropki = 0, przerwy = 0;
    for (int x = k.left() + 2; x <= k.right() - 2; ++x) {
        const QRgb p = obraz.pixel(x, k.top());
        if (p == qRgb(255, 255, 255))
            ++kropki;
        else if (p == rgb(e))
            ++przerwy;
        else
            return false;
    }
    return kropki > 0 && przerwy > 0 && obraz.pixel(k.center()) == rgb(e) &&
           obraz.pixel(k.left() + 1, k.center().y()) == rgb(e);
}
} // namespace

void TstZapamietane::initTestCase() {
    qputenv("XDG_CONFIG_HOME", QDir::tempPath().toUtf8() + "/pelmora-tst-zapamietane");
    przygotuj_aplikacje();
    czytnik = std::make_unique<EkranFalszywy>();
}

void TstZapamietane::init() {
    form = std::make_unique<TForm1>(*czytnik);
    ok = std::make_unique<KontrolkiOkna>(*form);
}

void TstZapamietane::cleanup() {
    ok.reset();
    form.reset();
}

void TstZapamietane::defaultsAtCreation() {
    const TZapamietane oczekiwane{0x000000, 0xFFFFFF, 0x0000FF, 0x00FF00, 0xFF0000};
    QCOMPARE(form->zapamietane(), oczekiwane);
    QCOMPARE(ok->pntZapamietane->size(), rozmiar);
}

void TstZapamietane::firstStartOutlines() {
    // White selected: the white cell is outlined thickly, which shows where it reaches into the
    // black cell drawn before it; the black cell itself keeps its dotted outline.
    form->ustaw_kolor_wybrany(0xFFFFFF);
    form->Odswiez(false);
    const QImage obraz = ok->pntZapamietane->grab().toImage();
    const QRect bialy = komorka(1);
    QCOMPARE(obraz.pixel(bialy.left() - 1, bialy.center().y()), qRgb(255, 255, 255));
    QVERIFY(kropkowany_obrys(obraz, 0, 0x000000));
    QVERIFY(kropkowany_obrys(obraz, 2, 0x0000FF));
    QVERIFY(kropkowany_obrys(obraz, 3, 0x00FF00));
    QVERIFY(kropkowany_obrys(obraz, 4, 0xFF0000));
    for (int i = 5; i < 18; ++i)
        QVERIFY2(kropkowany_obrys(obraz, i, 0), qPrintable(QString::number(i)));

    // Black selected: entry 0 and every entry from 5 to 17 at once.
    form->ustaw_kolor_wybrany(0);
    form->Odswiez(false);
    const QImage czarny = ok->pntZapamietane->grab().toImage();
    for (int i : {0, 5, 6, 11, 12, 17})
        QVERIFY2(gruby_obrys(czarny, i), qPrintable(QString::number(i)));
    QVERIFY(kropkowany_obrys(czarny, 2, 0x0000FF));
}

void TstZapamietane::highlights_data() {
    QTest::addColumn<QList<int>>("rowne");   // entries set to the selected colour
    QTest::addColumn<QList<uint>>("bity");   // entries set to the selected colour xor this
    QTest::addColumn<QList<int>>("podobne"); // which entries get those
    auto row = [](const char* name, QList<int> rowne, QList<uint> bity, QList<int> podobne) {
        QTest::newRow(name) << rowne << bity << podobne;
    };
    row("one equal entry", {7}, {}, {});
    row("every equal entry at once", {0, 5, 6, 11, 12, 17}, {}, {});
    row("one bit apart is not equal", {9}, {0x1, 0x100, 0x10000, 0x800000}, {0, 8, 10, 17});
    row("no equal entry", {}, {0x80}, {3});
    row("entry 18 is not shown", {18}, {}, {});
}

void TstZapamietane::highlights() {
    QFETCH(QList<int>, rowne);
    QFETCH(QList<uint>, bity);
    QFETCH(QList<int>, podobne);
    const TColor wybrany = kolor_rgb(90, 30, 200);
    TZapamietane z = rozne();
    for (int i : rowne)
        z[std::size_t(i)] = wybrany;
    for (int j = 0; j < podobne.size(); ++j)
        z[std::size_t(podobne[j])] = wybrany ^ bity[j];
    form->zapamietane() = z;
    form->ustaw_kolor_wybrany(wybrany);
    form->Odswiez(false);
    const QImage obraz = ok->pntZapamietane->grab().toImage();
    QCOMPARE(obraz.size(), rozmiar);
    for (int i = 0; i < 18; ++i) {
        const bool gruby = rowne.contains(i);
        QVERIFY2(gruby ? gruby_obrys(obraz, i) : kropkowany_obrys(obraz, i, z[std::size_t(i)]),
                 qPrintable(QStringLiteral("cell %1 should be %2").arg(i).arg(gruby ? "thick" : "dotted")));
    }
}

void TstZapamietane::presses_data() {
    QTest::addColumn<int>("przycisk");
    QTest::addColumn<QPoint>("punkt");
    QTest::addColumn<int>("komorka");
    QTest::newRow("left recalls") << int(Qt::LeftButton) << QPoint(80, 10) << 2;
    QTest::newRow("right stores") << int(Qt::RightButton) << QPoint(40, 40) << 7;
    QTest::newRow("middle changes nothing") << int(Qt::MiddleButton) << QPoint(80, 10) << -1;
    QTest::newRow("left at the bottom-right pixel") << int(Qt::LeftButton) << QPoint(217, 98) << 17;
    QTest::newRow("right at x 217 in the first row") << int(Qt::RightButton) << QPoint(217, 0) << 5;
    QTest::newRow("left on the shared line x 36") << int(Qt::LeftButton) << QPoint(36, 20) << 0;
    QTest::newRow("left on the shared line y 33") << int(Qt::LeftButton) << QPoint(37, 33) << 7;
    QTest::newRow("right on the shared line x 145") << int(Qt::RightButton) << QPoint(145, 66) << 16;
}

void TstZapamietane::presses() {
    QFETCH(int, przycisk);
    QFETCH(QPoint, punkt);
    QFETCH(int, komorka);
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    const TZapamietane przed = rozne();
    form->zapamietane() = przed;
    form->ustaw_kolor_wybrany(zolty);
    form->Odswiez(false);
    int rysowania = 0;
    const auto rysuj = ok->pntZapamietane->OnPaint;
    ok->pntZapamietane->OnPaint = [&](TPaintBox* s, QPainter& p) {
        ++rysowania;
        rysuj(s, p);
    };

    QTest::mousePress(ok->pntZapamietane, Qt::MouseButton(przycisk), {}, punkt);

    TZapamietane po = przed;
    TColor wybrany = zolty;
    if (przycisk == Qt::LeftButton)
        wybrany = przed[std::size_t(komorka)]; // a left press never changes the palette
    else if (przycisk == Qt::RightButton)
        po[std::size_t(komorka)] = zolty; // a right press never changes the selected colour
    QCOMPARE(form->zapamietane(), po);
    QCOMPARE(form->kolor_wybrany(), wybrany);
    QCOMPARE(form->wybrany().KolorR(), kolor_r(wybrany)); // refreshed
    QVERIFY(rysowania >= 1);
    const QImage obraz = ok->pntZapamietane->grab().toImage();
    if (komorka >= 0)
        QVERIFY(gruby_obrys(obraz, komorka));
    QTest::mouseRelease(ok->pntZapamietane, Qt::MouseButton(przycisk), {}, punkt);
}

QTEST_MAIN(TstZapamietane)
#include "tst_zapamietane.moc"
