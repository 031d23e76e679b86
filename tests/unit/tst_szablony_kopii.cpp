// The copy templates in the settings file: stored and read back, kept by the settings binder of
// the window (as an older Pelmora, which does not know them, keeps them), and read past when broken.
#include "settings/szablony_kopii.h"
#include "settings/tkonfig.h"
#include "tests/plik_ustawien.h"
#include <QTemporaryDir>
#include <QTest>

class TstSzablonyKopii : public QObject {
    Q_OBJECT
private slots:
    void storedAndReadBack_data();
    void storedAndReadBack();
    void keptByTheWindowsSettings();
    void brokenValuesLeftOut();
};

void TstSzablonyKopii::storedAndReadBack_data() {
    QTest::addColumn<QList<SzablonKopii>>("pierwsze");
    QTest::addColumn<QList<SzablonKopii>>("drugie");
    const QList<SzablonKopii> trzy = {{"C#", "Color.FromArgb({r}, {g}, {b})"},
                                      {"cudzysłów \"i\" \\ukośnik", "\"{hex}\" \\n"},
                                      {"pusty wzór", ""}};
    QTest::newRow("three, then none") << trzy << QList<SzablonKopii>{};
    QTest::newRow("three, then one") << trzy << QList<SzablonKopii>{{"GLSL", "vec3({rf}, {gf}, {bf})"}};
    QTest::newRow("one, then three") << QList<SzablonKopii>{{"a", "b"}} << trzy;
}

// A second save replaces the first whole, however many there were.
void TstSzablonyKopii::storedAndReadBack() {
    QFETCH(QList<SzablonKopii>, pierwsze);
    QFETCH(QList<SzablonKopii>, drugie);
    QTemporaryDir d;
    const QString plik = d.filePath("settings.reg");
    zapisz(plik, Naglowek);
    QCOMPARE(wczytaj_szablony(plik), QList<SzablonKopii>{});
    zapisz_szablony(pierwsze, plik);
    QCOMPARE(wczytaj_szablony(plik), pierwsze);
    zapisz_szablony(drugie, plik);
    QCOMPARE(wczytaj_szablony(plik), drugie);
}

void TstSzablonyKopii::keptByTheWindowsSettings() {
    QTemporaryDir d;
    const QString plik = d.filePath("settings.reg");
    zapisz(plik, Naglowek);
    const QList<SzablonKopii> s = {{"C#", "Color.FromArgb({r}, {g}, {b})"}};
    zapisz_szablony(s, plik);
    qint32 rodzaj = 0;
    TKonfig konfig(QStringLiteral("Pelmora"), plik);
    konfig.DodajInteger(QStringLiteral("rodzajkoloru"), &rodzaj, 0);
    konfig.Wczytaj();
    rodzaj = 1;
    konfig.Zapisz();
    QCOMPARE(wczytaj_szablony(plik), s);
    QVERIFY(czytaj(plik).contains("\"rodzajkoloru\"=dword:00000001"));
}

// A value of the wrong type, a missing one, a count beyond what is there: those templates are left
// out, the rest read.
void TstSzablonyKopii::brokenValuesLeftOut() {
    QTemporaryDir d;
    const QString plik = d.filePath("settings.reg");
    zapisz(plik, Naglowek + "\n[HKEY_CURRENT_USER\\Software\\Pelmora\\szablony]\n"
                            "\"liczba\"=dword:00000005\n"
                            "\"nazwa1\"=\"dobry\"\n\"wzor1\"=\"{r}\"\n"
                            "\"nazwa2\"=dword:00000001\n\"wzor2\"=\"{g}\"\n"
                            "\"nazwa3\"=\"bez wzoru\"\n"
                            "\"nazwa4\"=\"\"\n\"wzor4\"=\"bez nazwy\"\n"
                            "\"nazwa5\"=\"piąty\"\n\"wzor5\"=\"{b}\"\n");
    QCOMPARE(wczytaj_szablony(plik), (QList<SzablonKopii>{{"dobry", "{r}"}, {"piąty", "{b}"}}));
}

QTEST_APPLESS_MAIN(TstSzablonyKopii)
#include "tst_szablony_kopii.moc"
