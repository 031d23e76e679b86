// The window from the keyboard alone: Tab reaches every control that can be seen, title bars
// included, and goes round; the focus shows on each; the drawn controls answer their keys.
#include "app/form1.h"
#include "app/program.h"
#include "panels/tchwytak.h"
#include "screen/ekran_falszywy.h"
#include "tests/kontrolki_okna.h"
#include <QApplication>
#include <QTest>

namespace {

QString nazwa(const QWidget* w) {
    if (auto* bar = qobject_cast<const TChwytak*>(w))
        return QStringLiteral("[") + bar->Tytul() + QLatin1Char(']');
    return w ? w->objectName() : QStringLiteral("(none)");
}

struct Okno {
    EkranFalszywy ekran;
    TForm1 form{ekran};
    const KontrolkiOkna ok{form};
    Okno() {
        ok.btnPobieraj->setDown(false);
        ok.btnPobieraj->Click(); // picking off: the screen changes no colour
        form.show();
    }
    // Every Tab stop from the one that has the focus until the focus is back there.
    QStringList obieg(Qt::Key klawisz) {
        QStringList stopy;
        QWidget* start = QApplication::focusWidget();
        for (int i = 0; i < 100; ++i) {
            QTest::keyClick(QApplication::focusWidget(), klawisz);
            stopy << nazwa(QApplication::focusWidget());
            if (QApplication::focusWidget() == start)
                break;
        }
        return stopy;
    }
};

} // namespace

class TstKlawiatura : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        qputenv("XDG_CONFIG_HOME", QDir::tempPath().toUtf8() + "/pelmora-tst-klawiatura");
        przygotuj_aplikacje();
    }
    void tabGoesRound_data();
    void tabGoesRound();
    void focusShowsOnEveryStop();
    void stripArrowsChooseWhatItShows();
    void paletteArrowsAndEnter();
};

void TstKlawiatura::tabGoesRound_data() {
    QTest::addColumn<int>("zwiniety"); // the panel folded first; -1 none
    QTest::addColumn<QStringList>("stopy");
    const QStringList wszystkie = {"btnZoom",
                                   "BtnPineska",
                                   "Pomoc",
                                   "[Wybrany kolor]",
                                   "PnWoda",
                                   "chRuch",
                                   "chRuch2",
                                   "[Wartości kolorów]",
                                   "EdtKolor",
                                   "BtnOK",
                                   "btnkopiuj",
                                   "btnwklej",
                                   "rbtnKolHTML",
                                   "St1",
                                   "St2",
                                   "St3",
                                   "St4",
                                   "St5",
                                   "St6",
                                   "[Paski RGB]",
                                   "[Gradienty]",
                                   "PnBiel",
                                   "[Zoom]",
                                   "trZoom",
                                   "[Efekty zoom]",
                                   "chkInwers",
                                   "chkJasKontr",
                                   "chkSzarosc",
                                   "trJasnosc",
                                   "chkBW",
                                   "trKontrast",
                                   "[Zapamiętane kolory]",
                                   "pntZapamietane",
                                   "[Nawigacja]",
                                   "btnPobieraj"};
    QTest::newRow("all unfolded") << -1 << wszystkie;
    QStringList bez = wszystkie;
    for (const char* n : {"EdtKolor", "BtnOK", "btnkopiuj", "btnwklej", "rbtnKolHTML", "St1", "St2", "St3",
                          "St4", "St5", "St6"})
        bez.removeAll(QString::fromLatin1(n));
    // Only the checked notation button is a stop; the arrows choose the other.
    QTest::newRow("colour values folded: its bar stays") << 1 << bez;
}

void TstKlawiatura::tabGoesRound() {
    QFETCH(int, zwiniety);
    QFETCH(QStringList, stopy);
    Okno o;
    QVERIFY(QTest::qWaitForWindowActive(&o.form));
    // Something has the focus at start: the first command.
    QCOMPARE(nazwa(QApplication::focusWidget()), QStringLiteral("btnPobieraj"));
    if (zwiniety >= 0) {
        o.form.panele().Chwytaki()[std::size_t(zwiniety)]->PrzelaczIOglos();
        QTest::qWait(20); // the layout pass
    }
    QCOMPARE(o.obieg(Qt::Key_Tab), stopy);
    // Shift+Tab goes the same way back.
    QStringList wstecz = stopy;
    std::reverse(wstecz.begin(), wstecz.end());
    wstecz = wstecz.mid(1) << QStringLiteral("btnPobieraj");
    QCOMPARE(o.obieg(Qt::Key_Backtab), wstecz);
}

// On every Tab stop the control is framed: the ring round it is black on the window's picture,
// where the panels' greens were before.
void TstKlawiatura::focusShowsOnEveryStop() {
    Okno o;
    QVERIFY(QTest::qWaitForWindowActive(&o.form));
    QWidget* start = QApplication::focusWidget();
    QStringList niewidoczne;
    int stopy = 0;
    do {
        QWidget* f = QApplication::focusWidget();
        const QRect r(f->mapTo(&o.form, QPoint(0, 0)), f->size());
        const QImage obraz = o.form.grab().toImage();
        int czarne = 0, wszystkie = 0;
        // Two pixels out from each side, along its whole length.
        const auto licz = [&](int x, int y) {
            // The window's own edge may cut the ring.
            if (!obraz.rect().contains(x, y))
                return;
            ++wszystkie;
            czarne += obraz.pixelColor(x, y) == Qt::black;
        };
        for (int x = r.left(); x <= r.right(); ++x)
            for (int y : {r.top() - 2, r.bottom() + 2})
                licz(x, y);
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x : {r.left() - 2, r.right() + 2})
                licz(x, y);
        if (czarne != wszystkie)
            niewidoczne << QStringLiteral("%1 (%2 of %3)").arg(nazwa(f)).arg(czarne).arg(wszystkie);
        QTest::keyClick(f, Qt::Key_Tab);
        ++stopy;
    } while (QApplication::focusWidget() != start && stopy < 100);
    QVERIFY(stopy > 30);
    QVERIFY2(niewidoczne.isEmpty(), qPrintable(niewidoczne.join(QLatin1String(", "))));
}

// The arrows walk over the strip as it showed when they began: it holds still while it has the
// focus, and every step selects the shade or tint under it.
void TstKlawiatura::stripArrowsChooseWhatItShows() {
    Okno o;
    QVERIFY(QTest::qWaitForWindowActive(&o.form));
    o.form.ustaw_kolor_wybrany(kolor_rgb(0x33, 0x66, 0x99));
    o.form.Odswiez(true);
    o.ok.PnBiel->setFocus();
    const QImage pasek = o.ok.PnBiel->grab().toImage();
    const int w = pasek.width(), h = pasek.height();
    const struct {
        Qt::Key klawisz;
        QPoint punkt;
    } kroki[] = {{Qt::Key_Left, {w / 4, h / 2}},          {Qt::Key_Down, {w / 4, h / 2 + 1}},
                 {Qt::Key_PageDown, {w / 4, h / 2 + 11}}, {Qt::Key_Right, {3 * w / 4, h / 2 + 11}},
                 {Qt::Key_Home, {3 * w / 4, 0}},          {Qt::Key_End, {3 * w / 4, h - 1}}};
    for (const auto& k : kroki) {
        QTest::keyClick(o.ok.PnBiel, k.klawisz);
        QCOMPARE(o.form.kolor_wybrany(), z_qcolor(pasek.pixelColor(k.punkt)));
    }
    // Left, the strip follows the colour again.
    QVERIFY(o.ok.PnBiel->grab().toImage() == pasek);
    o.ok.pntZapamietane->setFocus();
    QVERIFY(o.ok.PnBiel->grab().toImage() != pasek);
}

void TstKlawiatura::paletteArrowsAndEnter() {
    Okno o;
    QVERIFY(QTest::qWaitForWindowActive(&o.form));
    for (std::size_t i = 0; i < 18; ++i)
        o.form.zapamietane()[i] = kolor_rgb(quint8(i), 0, 0);
    o.ok.pntZapamietane->setFocus();
    // Right twice, down once: the third cell of the second row.
    for (Qt::Key k : {Qt::Key_Right, Qt::Key_Right, Qt::Key_Down, Qt::Key_Return})
        QTest::keyClick(o.ok.pntZapamietane, k);
    QCOMPARE(o.form.kolor_wybrany(), kolor_rgb(8, 0, 0));
    // Insert stores the selected colour in the cell reached, wrapping left past the first.
    o.form.ustaw_kolor_wybrany(kolor_rgb(1, 2, 3));
    for (Qt::Key k : {Qt::Key_Home, Qt::Key_Left, Qt::Key_Insert})
        QTest::keyClick(o.ok.pntZapamietane, k);
    QCOMPARE(o.form.zapamietane()[17], kolor_rgb(1, 2, 3));
}

QTEST_MAIN(TstKlawiatura)
#include "tst_klawiatura.moc"
