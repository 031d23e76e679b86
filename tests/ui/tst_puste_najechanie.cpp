// Hover events are turned off only where the style's drawing ignores them.
#include "odmalowanie/puste_najechanie.h"
#include <QApplication>
#include <QCheckBox>
#include <QPainter>
#include <QProxyStyle>
#include <QRadioButton>
#include <QSlider>
#include <QStyleFactory>
#include <QStyleOptionSlider>
#include <QTest>

namespace {

// Fusion with a red slider handle while the pointer is over the handle alone.
class StylPodswietlonegoUchwytu : public QProxyStyle {
public:
    StylPodswietlonegoUchwytu() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}
    void drawComplexControl(ComplexControl cc, const QStyleOptionComplex* o, QPainter* p,
                            const QWidget* w) const override {
        QProxyStyle::drawComplexControl(cc, o, p, w);
        if (cc == CC_Slider && (o->state & State_MouseOver) && (o->activeSubControls & SC_SliderHandle))
            p->fillRect(subControlRect(cc, o, SC_SliderHandle, w), Qt::red);
    }
};

// Lighter while the pointer is over it, as a style with hover effects would draw it.
class Podswietlany : public QWidget {
public:
    Podswietlany() { setAttribute(Qt::WA_Hover); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter(this).fillRect(rect(), underMouse() ? Qt::white : Qt::gray);
    }
};

class LicznikMalowan : public QObject {
public:
    int malowania = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        malowania += e->type() == QEvent::Paint;
        return false;
    }
};

QImage obraz(QWidget* w) {
    return w->grab().toImage();
}

} // namespace

class TstPusteNajechanie : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion"))); }
    void onlyControlsThatLookTheSameLoseHover();
    void sliderHandleLitOnItsOwnKeepsHover();
    void checkLeavesNoHoverBehind();
    void crossingAControlNoLongerRepaintsIt();
};

void TstPusteNajechanie::onlyControlsThatLookTheSameLoseHover() {
    QWidget okno;
    auto* pole = new QCheckBox(QStringLiteral("&Animacja"), &okno);
    auto* radio = new QRadioButton(&okno);
    auto* suwak = new QSlider(Qt::Horizontal, &okno);
    suwak->setTickPosition(QSlider::TicksBelow);
    suwak->setGeometry(0, 40, 100, 30);
    auto* podswietlany = new Podswietlany;
    podswietlany->setParent(&okno);
    podswietlany->resize(20, 20);
    pomin_puste_najechania(&okno);
    // Polished by the call itself: Fusion asked for hover events, and draws these alike anyway.
    QVERIFY(!pole->testAttribute(Qt::WA_Hover));
    QVERIFY(!radio->testAttribute(Qt::WA_Hover));
    QVERIFY(!suwak->testAttribute(Qt::WA_Hover));
    QVERIFY(podswietlany->testAttribute(Qt::WA_Hover));
}

void TstPusteNajechanie::sliderHandleLitOnItsOwnKeepsHover() {
    StylPodswietlonegoUchwytu styl;
    for (const int wartosc : {0, 37, 99}) {
        QWidget okno;
        auto* suwak = new QSlider(Qt::Horizontal, &okno);
        suwak->setStyle(&styl);
        suwak->setRange(0, 99);
        suwak->setValue(wartosc);
        suwak->setGeometry(0, 0, 160, 24);
        pomin_puste_najechania(&okno);
        QVERIFY2(suwak->testAttribute(Qt::WA_Hover), qPrintable(QString::number(wartosc)));
    }
}

void TstPusteNajechanie::checkLeavesNoHoverBehind() {
    StylPodswietlonegoUchwytu styl;
    QSlider suwak(Qt::Horizontal);
    suwak.setStyle(&styl);
    suwak.resize(160, 24);
    suwak.ensurePolished();
    const QImage przed = obraz(&suwak);
    QVERIFY(wyglada_inaczej_pod_wskaznikiem(&suwak));
    QVERIFY(!suwak.underMouse());
    QCOMPARE(obraz(&suwak), przed);
}

void TstPusteNajechanie::crossingAControlNoLongerRepaintsIt() {
    // Two alike boxes; only the one the check went over stays unpainted when the pointer comes.
    QWidget okno;
    okno.resize(200, 60);
    auto* sprawdzony = new QCheckBox(QStringLiteral("Deszcz"), &okno);
    sprawdzony->setGeometry(0, 0, 100, 20);
    pomin_puste_najechania(&okno);
    auto* zwykly = new QCheckBox(QStringLiteral("Deszcz"), &okno);
    zwykly->setGeometry(0, 30, 100, 20);
    okno.show();
    QVERIFY(QTest::qWaitForWindowExposed(&okno));
    QVERIFY(zwykly->testAttribute(Qt::WA_Hover));
    LicznikMalowan licznikSprawdzonego, licznikZwyklego;
    sprawdzony->installEventFilter(&licznikSprawdzonego);
    zwykly->installEventFilter(&licznikZwyklego);
    for (QCheckBox* pole : {sprawdzony, zwykly}) {
        QTest::mouseMove(&okno, pole->geometry().center());
        QTest::qWait(20);
        QTest::mouseMove(&okno, QPoint(150, 25));
        QTest::qWait(20);
    }
    QCOMPARE(licznikSprawdzonego.malowania, 0);
    QVERIFY(licznikZwyklego.malowania > 0);
}

QTEST_MAIN(TstPusteNajechanie)
#include "tst_puste_najechanie.moc"
