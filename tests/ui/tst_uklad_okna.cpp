// The main window's panels: their bars and frames, and the column layout run by posted requests.
#include "app/form1.h"
#include "app/program.h"
#include "controls/tpaintbox.h"
#include "panels/tchwpntbox.h"
#include "panels/tchwytak.h"
#include "screen/ekran_falszywy.h"
#include "tests/kontrolki_okna.h"
#include <QFrame>
#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

namespace {

class Licznik : public QObject {
public:
    int ile = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Type(WM_UKLAD))
            ++ile;
        return false;
    }
};

// Handles the requests pending now (one round of passes); returns how many there were.
int runda(TForm1& f) {
    Licznik l;
    f.installEventFilter(&l);
    QCoreApplication::sendPostedEvents(&f, WM_UKLAD);
    return l.ile;
}

// Handles requests until no more are posted; returns how many passes ran.
int uloz(TForm1& f) {
    int razem = 0;
    for (int i = 0; i < 50; ++i) {
        const int n = runda(f);
        if (n == 0)
            return razem;
        razem += n;
    }
    return -1; // the requests never stop
}

// The first layout, as start-up requests it.
void pierwszy_uklad(TForm1& f) {
    QCoreApplication::postEvent(&f, new QEvent(QEvent::Type(WM_UKLAD)));
    uloz(f);
}

TChwytak* chwytak(TForm1& f, const QString& panel) {
    for (TChwytak* c : f.panele().Chwytaki())
        if (c->Chwyta()->objectName() == panel)
            return c;
    return nullptr;
}

const QStringList wKolejnosci{"pnlGuziki",    "pnlKolor", "pnlKolory", "pnlSuwakRGB",
                              "pnlGradienty", "pnlZoom",  "pnlEfekty", "pnlZapamietane"};
const QList<QRect> rozwiniete{{0, 16, 188, 61},    {0, 94, 188, 156},   {0, 267, 188, 144},
                              {0, 428, 188, 20},   {190, 16, 38, 290},  {230, 16, 220, 241},
                              {230, 274, 220, 54}, {230, 345, 220, 101}};

QByteArray dword(const char* nazwa, qint32 v) {
    return '"' + QByteArray(nazwa) + "\"=dword:" + QByteArray::number(quint32(v), 16).rightJustified(8, '0') +
           '\n';
}

QList<QRect> geometrie(TForm1& f) {
    QList<QRect> g;
    for (QFrame* p : f.panele().Panele())
        g << p->geometry();
    return g;
}

} // namespace

class TstUkladOkna : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void assembly();
    void framesFillPanels();
    void firstLayoutComesFromPostedRequest();
    void sequences_data();
    void sequences();
    void expandingNarrowedPanelTakesTwoPasses();
    void requestChangingNothingPostsNothing();
    void clickOnBarCollapsesPanel();
    void placeOnScreenOnceLaidOut_data();
    void placeOnScreenOnceLaidOut();
    void laterLayoutsLeaveThePlace();

private:
    // A window started from a settings file of these values, laid out.
    std::unique_ptr<TForm1> uruchom(const QByteArray& wartosci);

    QTemporaryDir konfig_;
    EkranFalszywy ekran_; // the windows' screen
};

void TstUkladOkna::initTestCase() {
    QVERIFY(konfig_.isValid());
    qputenv("XDG_CONFIG_HOME", konfig_.path().toUtf8()); // a first start: every panel expanded
    przygotuj_aplikacje();
}

void TstUkladOkna::assembly() {
    TForm1 f(ekran_);
    const QStringList skladniki{"pnlKolor",     "pnlKolory", "pnlSuwakRGB", "pnlGuziki",
                                "pnlGradienty", "pnlZoom",   "pnlEfekty",   "pnlZapamietane"};
    const QStringList tytuly{"Wybrany kolor", "Wartości kolorów",  "Paski RGB",
                             "Nawigacja",     "Gradienty",         "Zoom",
                             "Efekty zoom",   "Zapamiętane kolory"};
    for (int i = 0; i < 8; ++i) {
        TChwytak* c = f.panele().Chwytaki()[i];
        QVERIFY(c);
        QCOMPARE(c->parentWidget(), &f);
        QCOMPARE(c->Chwyta()->objectName(), skladniki[i]);
        QCOMPARE(c->Tytul(), tytuly[i]);
        QCOMPARE(c->height(), 16);
        QCOMPARE(c->ZapamietanaSzer, c->Chwyta()->width());
        QCOMPARE(c->ZapamietanaWys, c->Chwyta()->height());
        QCOMPARE(f.panele().Ramki()[i]->parentWidget(), c->Chwyta());
        QVERIFY(!f.panele().Zwiniete()[i]);
        QCOMPARE(f.panele().Panele()[i]->objectName(), wKolejnosci[i]);
    }
    const std::vector<std::vector<int>> siatka{
        {0, 1, 2, 3, -1, -1, -1, -1}, {4, -1, -1, -1, -1, -1, -1, -1}, {5, 6, 7, -1, -1, -1, -1, -1}};
    QCOMPARE(int(f.panele().Uklad().size()), 8);
    for (int c = 0; c < 8; ++c) {
        QCOMPARE(int(f.panele().Uklad()[c].size()), 8);
        for (int r = 0; r < 8; ++r)
            QCOMPARE(f.panele().Uklad()[c][r], c < 3 ? siatka[c][r] : -1);
    }
}

void TstUkladOkna::framesFillPanels() {
    TForm1 f(ekran_);
    const KontrolkiOkna ok(f);
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    pierwszy_uklad(f);
    QFrame* p = ok.pnlZapamietane;
    TPaintBox* ramka = f.panele().Ramki()[7];
    QCOMPARE(p->children().indexOf(ramka), 0); // behind the panel's own controls
    QCOMPARE(ramka->geometry(), p->rect());
    const QImage obraz = ramka->grab().toImage();
    const QColor ciemna(92, 135, 77);
    QCOMPARE(obraz.pixelColor(0, 0), ciemna);
    QCOMPARE(obraz.pixelColor(219, 50), ciemna);
    QCOMPARE(obraz.pixelColor(100, 100), ciemna);
    QCOMPARE(obraz.pixelColor(0, 50), ciemna);

    // The frame follows its panel when a bar narrows it.
    chwytak(f, "pnlZapamietane")->PomniejszSzer(20);
    QCOMPARE(ramka->geometry(), p->rect());
}

void TstUkladOkna::firstLayoutComesFromPostedRequest() {
    TForm1 f(ekran_);
    QCOMPARE(f.size(), QSize(490, 519)); // the form's size until start-up asks for the layout
    f.Start();
    QCOMPARE(f.size(), QSize(490, 519)); // posted, not yet handled
    QCOMPARE(uloz(f), 1);
    QCOMPARE(geometrie(f), rozwiniete);
    QCOMPARE(f.size(), QSize(450, 449));
    for (TChwytak* c : f.panele().Chwytaki())
        QCOMPARE(c->geometry(), QRect(c->Chwyta()->x(), c->Chwyta()->y() - 16, c->Chwyta()->width(), 16));
    // Neither resizable nor maximisable.
    QCOMPARE(f.minimumSize(), QSize(450, 449));
    QCOMPARE(f.maximumSize(), QSize(450, 449));
    QVERIFY(!(f.windowFlags() & Qt::WindowMaximizeButtonHint));
}

void TstUkladOkna::sequences_data() {
    QTest::addColumn<QList<QStringList>>("events"); // each event toggles these bars, then lays out
    QTest::addColumn<int>("passes");
    QTest::addColumn<QList<QRect>>("panels");
    QTest::addColumn<QSize>("client");

    auto zmien = [](std::initializer_list<std::pair<int, QRect>> zmiany) {
        QList<QRect> g = rozwiniete;
        for (const auto& [i, r] : zmiany)
            g[i] = r;
        return g;
    };
    QTest::newRow("collapsing pnlKolor")
        << QList<QStringList>{{"pnlKolor"}} << 1
        << zmien({{1, {0, 94, 188, 1}}, {2, {0, 112, 188, 144}}, {3, {0, 273, 188, 20}}}) << QSize(450, 447);
    QTest::newRow("collapsing pnlGradienty narrows it to 20") << QList<QStringList>{{"pnlGradienty"}} << 2
                                                              << zmien({{4, {190, 16, 20, 1}},
                                                                        {5, {212, 16, 220, 241}},
                                                                        {6, {212, 274, 220, 54}},
                                                                        {7, {212, 345, 220, 101}}})
                                                              << QSize(432, 449);
    QTest::newRow("collapsing and expanding pnlGradienty")
        << QList<QStringList>{{"pnlGradienty"}, {"pnlGradienty"}} << 4 << rozwiniete << QSize(450, 449);
    QTest::newRow("collapsing all of column 2")
        << QList<QStringList>{{"pnlZoom", "pnlEfekty", "pnlZapamietane"}} << 6
        << zmien({{5, {230, 16, 20, 1}}, {6, {230, 34, 20, 1}}, {7, {230, 52, 20, 1}}}) << QSize(250, 449);
    QTest::newRow("expanding one of a collapsed column widens the others to it")
        << QList<QStringList>{{"pnlZoom", "pnlEfekty", "pnlZapamietane"}, {"pnlEfekty"}} << 10
        << zmien({{5, {230, 16, 220, 1}}, {6, {230, 34, 220, 54}}, {7, {230, 105, 220, 1}}})
        << QSize(450, 449);
    QTest::newRow("collapsing everything")
        << QList<QStringList>{wKolejnosci} << 16
        << QList<QRect>{{0, 16, 20, 1},  {0, 34, 20, 1},  {0, 52, 20, 1},  {0, 70, 20, 1},
                        {22, 16, 20, 1}, {44, 16, 20, 1}, {44, 34, 20, 1}, {44, 52, 20, 1}}
        << QSize(64, 72);
}

void TstUkladOkna::sequences() {
    QFETCH(QList<QStringList>, events);
    QFETCH(int, passes);
    QFETCH(QList<QRect>, panels);
    QFETCH(QSize, client);
    TForm1 f(ekran_);
    pierwszy_uklad(f);
    int razem = 0;
    for (const QStringList& zdarzenie : events) {
        for (const QString& p : zdarzenie)
            chwytak(f, p)->Przelacz();
        razem += uloz(f);
    }
    QCOMPARE(razem, passes);
    QCOMPARE(geometrie(f), panels);
    QCOMPARE(f.size(), client);
    for (TChwytak* c : f.panele().Chwytaki()) {
        const QRect p = c->Chwyta()->geometry();
        QCOMPARE(c->geometry(), QRect(p.x(), p.y() - 16, p.width(), 16));
        QCOMPARE(c->PomniejszonaWys(), p.height() == 1);
    }
}

void TstUkladOkna::expandingNarrowedPanelTakesTwoPasses() {
    TForm1 f(ekran_);
    const KontrolkiOkna ok(f);
    pierwszy_uklad(f);
    TChwytak* c = chwytak(f, "pnlGradienty");
    c->Przelacz();
    uloz(f);
    QCOMPARE(ok.pnlZoom->x(), 212);

    c->Przelacz();
    QCOMPARE(runda(f), 1); // still 20 wide: column 2 stays, the width is restored
    QCOMPARE(ok.pnlGradienty->size(), QSize(38, 290));
    QCOMPARE(ok.pnlZoom->x(), 212);
    QCOMPARE(f.size(), QSize(432, 449));
    QCOMPARE(runda(f), 1); // column 2 moves back
    QCOMPARE(ok.pnlZoom->x(), 230);
    QCOMPARE(f.size(), QSize(450, 449));
    QCOMPARE(runda(f), 0);
}

void TstUkladOkna::requestChangingNothingPostsNothing() {
    TForm1 f(ekran_);
    pierwszy_uklad(f);
    chwytak(f, "pnlGradienty")->Przelacz();
    uloz(f);
    const QList<QRect> przed = geometrie(f);
    QCoreApplication::postEvent(&f, new QEvent(QEvent::Type(WM_UKLAD)));
    QCOMPARE(runda(f), 1);
    QCOMPARE(runda(f), 0);
    QCOMPARE(geometrie(f), przed);
    QCOMPARE(f.size(), QSize(432, 449));
}

void TstUkladOkna::clickOnBarCollapsesPanel() {
    TForm1 f(ekran_);
    const KontrolkiOkna ok(f);
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    pierwszy_uklad(f);
    QTest::mouseClick(chwytak(f, "pnlKolor")->Pasek, Qt::LeftButton, {}, {40, 8});
    QCOMPARE(f.size(), QSize(450, 449)); // handled later, from the event loop
    QTRY_COMPARE(f.size(), QSize(450, 447));
    QCOMPARE(ok.pnlKolory->pos(), QPoint(0, 112));
}

std::unique_ptr<TForm1> TstUkladOkna::uruchom(const QByteArray& wartosci) {
    QTemporaryDir katalog;
    if (!QDir(katalog.path()).mkpath(QStringLiteral("pelmora")))
        return {};
    QFile plik(katalog.filePath(QStringLiteral("pelmora/settings.reg")));
    if (!plik.open(QIODevice::WriteOnly))
        return {};
    plik.write("Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\Software\\Pelmora]\n" + wartosci);
    plik.close();
    // The window finds its settings file as it is created.
    qputenv("XDG_CONFIG_HOME", katalog.path().toUtf8());
    auto f = std::make_unique<TForm1>(ekran_);
    qputenv("XDG_CONFIG_HOME", konfig_.path().toUtf8());
    f->Start();
    uloz(*f);
    return f;
}

void TstUkladOkna::placeOnScreenOnceLaidOut_data() {
    QTest::addColumn<QByteArray>("wartosci");
    QTest::addColumn<QRect>("wynik");
    const QRect e = QGuiApplication::primaryScreen()->availableGeometry();
    const int prawa = e.right() + 1, dol = e.bottom() + 1;
    // Folded, it is 18 narrower than unfolded: flush with the corner only at its real size.
    QTest::newRow("gradients folded, in the bottom-right corner: to the pixel")
        << dword("okno0 Left", prawa - 432) + dword("okno0 Top", dol - 449) + dword("okno0 Right", prawa) +
               dword("okno0 Bottom", dol) + dword("Panel4", 1)
        << QRect(prawa - 432, dol - 449, 432, 449);
    QTest::newRow("only Left and Top, past the bottom-right corner: into it")
        << dword("okno0 Left", prawa - 100) + dword("okno0 Top", dol - 100)
        << QRect(prawa - 450, dol - 449, 450, 449);
    QTest::newRow("gradients folded, only Left and Top past the corner: into it")
        << dword("okno0 Left", prawa - 100) + dword("okno0 Top", dol - 100) + dword("Panel4", 1)
        << QRect(prawa - 432, dol - 449, 432, 449);
    QTest::newRow("only Left and Top, far up-left: into the top-left corner")
        << dword("okno0 Left", -5000) + dword("okno0 Top", -8192) << QRect(e.topLeft(), QSize(450, 449));
}

// Once the layout has settled, the window lies wholly on the screen; a sane place stays.
void TstUkladOkna::placeOnScreenOnceLaidOut() {
    QFETCH(QByteArray, wartosci);
    const auto f = uruchom(wartosci);
    QVERIFY(f);
    QTEST(f->geometry(), "wynik");
}

// The user's own folding and unfolding moves the window no more than the platform does.
void TstUkladOkna::laterLayoutsLeaveThePlace() {
    const QRect e = QGuiApplication::primaryScreen()->availableGeometry();
    const QPoint rog(e.right() + 1 - 432, e.bottom() + 1 - 449);
    const auto f = uruchom(dword("okno0 Left", rog.x()) + dword("okno0 Top", rog.y()) +
                           dword("okno0 Right", e.right() + 1) + dword("okno0 Bottom", e.bottom() + 1) +
                           dword("Panel4", 1));
    QVERIFY(f);
    QCOMPARE(f->geometry(), QRect(rog, QSize(432, 449)));
    chwytak(*f, "pnlGradienty")->Przelacz();
    QVERIFY(uloz(*f) > 0);
    QCOMPARE(f->geometry(), QRect(rog, QSize(450, 449))); // 18 past the screen's edge, as the user made it
}

QTEST_MAIN(TstUkladOkna)
#include "tst_uklad_okna.moc"
