// The panels as one object, on a bare window of their own: bars and frames, the layout passes the
// bars' requests run, and the collapsed flags going to and from the bars.
#include "controls/tpaintbox.h"
#include "panels/panele.h"
#include "panels/tchwytak.h"
#include <QApplication>
#include <QFrame>
#include <QPainter>
#include <QTest>

namespace {

// A window that holds only panels and lays them out on the bars' requests, as the main one does.
class Okno : public QWidget {
public:
    TPanele panele;
    int przebiegi = 0;
    int ramki = 0;

    Okno() {
        const std::array<std::pair<const char*, QSize>, 8> wymiary{{{"a", {100, 60}},
                                                                    {"b", {100, 40}},
                                                                    {"c", {50, 200}},
                                                                    {"d", {120, 30}},
                                                                    {"e", {120, 50}},
                                                                    {"f", {120, 20}},
                                                                    {"g", {80, 10}},
                                                                    {"h", {80, 10}}}};
        TPanele::Lista wKolejnosci{};
        for (std::size_t i = 0; i < wymiary.size(); ++i) {
            auto* p = new QFrame(this);
            p->setObjectName(QLatin1String(wymiary[i].first));
            p->resize(wymiary[i].second);
            p->setProperty("Hint", QStringLiteral("Panel %1").arg(i));
            wKolejnosci[i] = p;
        }
        // The bars in another order than the layout's, as the main window has them.
        TPanele::Lista skladniki = wKolejnosci;
        std::swap(skladniki[0], skladniki[3]);
        std::vector<std::vector<int>> siatka(8, std::vector<int>(8, -1));
        siatka[0] = {0, 1, -1, -1, -1, -1, -1, -1};
        siatka[1][0] = 2;
        siatka[2] = {3, 4, 5, -1, -1, -1, -1, -1};
        panele.zbuduj(this, skladniki, wKolejnosci, siatka, [this](TPaintBox*, QPainter&) { ++ramki; });
    }

    // Handles requests until no more are posted.
    void uloz() {
        for (int i = 0; i < 50; ++i) {
            const int przed = przebiegi;
            QCoreApplication::sendPostedEvents(this, TChwytak::ZadanieUkladu);
            if (przebiegi == przed)
                return;
        }
        QFAIL("the layout requests never stop");
    }

protected:
    bool event(QEvent* e) override {
        if (e->type() == QEvent::Type(TChwytak::ZadanieUkladu)) {
            ++przebiegi;
            setFixedSize(panele.OdswiezUklad());
            return true;
        }
        return QWidget::event(e);
    }
};

QFrame* panel(Okno& o, const char* nazwa) {
    return o.findChild<QFrame*>(QLatin1String(nazwa));
}

} // namespace

class TstPanele : public QObject {
    Q_OBJECT
private slots:
    void barsAndFramesOverEachPanel();
    void columnsLaidOutFromTheGrid();
    void collapsingABarMovesThePanelsBelow();
    void flagsGoToAndFromTheBars();
};

void TstPanele::barsAndFramesOverEachPanel() {
    Okno o;
    const TPanele& p = o.panele;
    for (std::size_t i = 0; i < TPanele::Ile; ++i) {
        TChwytak* c = p.Chwytaki()[i];
        QVERIFY(c);
        QCOMPARE(c->parentWidget(), &o);
        QCOMPARE(c->Tytul(), c->Chwyta()->property("Hint").toString());
        QCOMPARE(p.Ramki()[i]->parentWidget(), c->Chwyta());
        QCOMPARE(c->Chwyta()->children().indexOf(p.Ramki()[i]), 0);
        QVERIFY(!o.panele.Zwiniete()[i]);
    }
    QCOMPARE(p.Chwytaki()[0]->Chwyta(), panel(o, "d"));
    QCOMPARE(p.Chwytaki()[3]->Chwyta(), panel(o, "a"));
    QCOMPARE(p.Panele()[0], panel(o, "a"));
    QCOMPARE(p.Uklad()[2][2], 5);
    // The frames fill their panels and paint through the window's handler.
    o.show();
    QVERIFY(QTest::qWaitForWindowExposed(&o));
    QCOMPARE(p.Ramki()[0]->geometry(), panel(o, "d")->rect());
    QTRY_VERIFY(o.ramki > 0);
}

void TstPanele::columnsLaidOutFromTheGrid() {
    Okno o;
    QCoreApplication::postEvent(&o, new QEvent(QEvent::Type(TChwytak::ZadanieUkladu)));
    o.uloz();
    QCOMPARE(o.przebiegi, 1);
    // A column: a bar over each panel, one pixel below it; columns two pixels apart.
    QCOMPARE(panel(o, "a")->geometry(), QRect(0, 16, 100, 60));
    QCOMPARE(panel(o, "b")->geometry(), QRect(0, 16 + 61 + 16, 100, 40));
    QCOMPARE(panel(o, "c")->geometry(), QRect(102, 16, 50, 200));
    QCOMPARE(panel(o, "d")->geometry(), QRect(154, 16, 120, 30));
    QCOMPARE(panel(o, "f")->pos(), QPoint(154, 16 + 31 + 16 + 51 + 16));
    for (TChwytak* c : o.panele.Chwytaki())
        QCOMPARE(c->geometry(), QRect(c->Chwyta()->x(), c->Chwyta()->y() - 16, c->Chwyta()->width(), 16));
    QCOMPARE(o.size(), QSize(274, 216 + 1));
}

void TstPanele::collapsingABarMovesThePanelsBelow() {
    Okno o;
    QCoreApplication::postEvent(&o, new QEvent(QEvent::Type(TChwytak::ZadanieUkladu)));
    o.uloz();
    o.panele.Chwytaki()[1]->Przelacz(); // panel b, the last of column 0
    o.uloz();
    QCOMPARE(panel(o, "a")->geometry(), QRect(0, 16, 100, 60));
    QCOMPARE(panel(o, "b")->geometry(), QRect(0, 93, 100, 1));
    // A column all collapsed narrows to 20, and the columns right of it move.
    o.panele.Chwytaki()[3]->Przelacz(); // panel a
    o.uloz();
    QCOMPARE(panel(o, "a")->geometry(), QRect(0, 16, 20, 1));
    QCOMPARE(panel(o, "b")->geometry(), QRect(0, 34, 20, 1));
    QCOMPARE(panel(o, "c")->x(), 22);
    o.panele.Chwytaki()[2]->Przelacz(); // panel c, alone in column 1
    o.uloz();
    QCOMPARE(panel(o, "c")->geometry(), QRect(22, 16, 20, 1));
    QCOMPARE(panel(o, "d")->geometry(), QRect(44, 16, 120, 30));
    QCOMPARE(o.size(), QSize(164, 151));
}

void TstPanele::flagsGoToAndFromTheBars() {
    Okno o;
    o.panele.Zwiniete()[5] = true;
    o.panele.przywrocZwiniete();
    QVERIFY(o.panele.Chwytaki()[5]->PomniejszonaWys());
    QVERIFY(!o.panele.Chwytaki()[4]->PomniejszonaWys());
    o.uloz();
    QVERIFY(o.przebiegi > 0); // the bar asked for a layout itself
    QCOMPARE(panel(o, "f")->height(), 1);

    o.panele.Chwytaki()[5]->Przelacz();
    o.panele.Chwytaki()[0]->Przelacz();
    QVERIFY(o.panele.Zwiniete()[5]); // not before they are taken
    o.panele.zapamietajZwiniete();
    QVERIFY(!o.panele.Zwiniete()[5]);
    QVERIFY(o.panele.Zwiniete()[0]);
}

QTEST_MAIN(TstPanele)
#include "tst_panele.moc"
