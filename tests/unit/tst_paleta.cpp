// The palette of remembered colours: defaults, cell geometry, hit test and the kept picture.
#include "palette/obraz_palety.h"
#include "palette/paleta.h"
#include <QPainter>
#include <QTest>

class TstPaleta : public QObject {
    Q_OBJECT
private slots:
    void defaults();
    void cellColumns_data();
    void cellColumns();
    void cellRows_data();
    void cellRows();
    void hitColumns_data();
    void hitColumns();
    void hitRows_data();
    void hitRows();
    void keptPictureFollowsChanges();
};

namespace {
const QSize rozmiar(218, 99);
}

void TstPaleta::defaults() {
    const TZapamietane z = domyslne_zapamietane();
    const TZapamietane oczekiwane{0x000000, 0xFFFFFF, 0x0000FF, 0x00FF00, 0xFF0000};
    QCOMPARE(z, oczekiwane);
}

void TstPaleta::cellColumns_data() {
    QTest::addColumn<int>("kolumna");
    QTest::addColumn<int>("pierwsza");
    QTest::addColumn<int>("ostatnia");
    const int zakresy[6][2] = {{0, 36}, {36, 72}, {72, 108}, {108, 145}, {145, 181}, {181, 217}};
    for (int c = 0; c < 6; ++c)
        QTest::addRow("column %d", c) << c << zakresy[c][0] << zakresy[c][1];
}

void TstPaleta::cellColumns() {
    QFETCH(int, kolumna);
    QFETCH(int, pierwsza);
    QFETCH(int, ostatnia);
    for (int r = 0; r < 3; ++r) {
        const QRect k = komorka_palety(r, kolumna, rozmiar);
        QCOMPARE(k.left(), pierwsza);
        QCOMPARE(k.right(), ostatnia);
    }
}

void TstPaleta::cellRows_data() {
    QTest::addColumn<int>("wiersz");
    QTest::addColumn<int>("pierwszy");
    QTest::addColumn<int>("ostatni");
    QTest::newRow("row 0") << 0 << 0 << 33;
    QTest::newRow("row 1") << 1 << 33 << 65;
    QTest::newRow("row 2") << 2 << 65 << 98;
}

void TstPaleta::cellRows() {
    QFETCH(int, wiersz);
    QFETCH(int, pierwszy);
    QFETCH(int, ostatni);
    for (int c = 0; c < 6; ++c) {
        const QRect k = komorka_palety(wiersz, c, rozmiar);
        QCOMPARE(k.top(), pierwszy);
        QCOMPARE(k.bottom(), ostatni);
    }
}

void TstPaleta::hitColumns_data() {
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("kolumna");
    const int granice[][2] = {{0, 0},   {36, 0},  {37, 1},  {72, 1},  {73, 2},  {108, 2}, {109, 3},
                              {144, 3}, {145, 4}, {180, 4}, {181, 5}, {217, 5}, {218, 5}};
    for (const auto& g : granice)
        QTest::addRow("x %d hits column %d", g[0], g[1]) << g[0] << g[1];
}

void TstPaleta::hitColumns() {
    QFETCH(int, x);
    QFETCH(int, kolumna);
    for (int y : {0, 50, 98}) {
        const TKomorkaPalety k = trafiona_komorka(QPoint(x, y), rozmiar);
        QCOMPARE(k.kolumna, kolumna);
    }
}

void TstPaleta::hitRows_data() {
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("wiersz");
    const int granice[][2] = {{0, 0}, {32, 0}, {33, 1}, {65, 1}, {66, 2}, {98, 2}, {99, 2}};
    for (const auto& g : granice)
        QTest::addRow("y %d hits row %d", g[0], g[1]) << g[0] << g[1];
}

void TstPaleta::hitRows() {
    QFETCH(int, y);
    QFETCH(int, wiersz);
    for (int x : {0, 100, 217}) {
        const TKomorkaPalety k = trafiona_komorka(QPoint(x, y), rozmiar);
        QCOMPARE(k.wiersz, wiersz);
        QCOMPARE(k.indeks(), wiersz * 6 + k.kolumna);
    }
}

void TstPaleta::keptPictureFollowsChanges() {
    // One kept picture through a run of changes; after each it must be what drawing afresh gives.
    struct Krok {
        const char* co;
        QSize rozmiar;
        qreal dpr;
        int komorka; // -1: none changes
        TColor kolor;
        TColor wybrany;
    };
    const Krok kroki[] = {
        {"first picture", rozmiar, 1, -1, 0, 0x123456},
        {"selection onto no cell", rozmiar, 1, -1, 0, 0x654321},
        {"selection onto white", rozmiar, 1, -1, 0, 0xFFFFFF},
        {"a cell takes the selected colour", rozmiar, 1, 7, 0xFFFFFF, 0xFFFFFF},
        {"selection off the cells", rozmiar, 1, -1, 0, 0x010203},
        {"a cell changes", rozmiar, 1, 12, 0x00FF80, 0x010203},
        {"the hidden entry changes", rozmiar, 1, 18, 0x010203, 0x010203},
        {"another size", QSize(120, 60), 1, -1, 0, 0x010203},
        {"twice the pixels", QSize(120, 60), 2, -1, 0, 0x010203},
    };
    ObrazPalety pamiec;
    TZapamietane kolory = domyslne_zapamietane();
    for (const Krok& k : kroki) {
        if (k.komorka >= 0)
            kolory[std::size_t(k.komorka)] = k.kolor;
        QImage swiezy(k.rozmiar * k.dpr, QImage::Format_RGB32);
        swiezy.setDevicePixelRatio(k.dpr);
        {
            QPainter p(&swiezy);
            rysuj_palete(p, k.rozmiar, kolory, k.wybrany);
        }
        const QImage& zachowany = pamiec.obraz(k.rozmiar, k.dpr, kolory, k.wybrany);
        QVERIFY2(zachowany == swiezy, k.co);
        QCOMPARE(zachowany.devicePixelRatio(), k.dpr);
    }
}

QTEST_APPLESS_MAIN(TstPaleta)
#include "tst_paleta.moc"
