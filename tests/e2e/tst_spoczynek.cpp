// The window at rest shows what Qt paints when it repaints all of it. The real program on the X
// display, driven from outside as a user drives it (the real pointer, keys through the X server,
// clicks on a title bar), over a colourful desktop. Each case compares the window at rest with the
// window after a panel has been folded and unfolded: that resizes the window, and Qt repaints every
// widget of a resized window, through the path of a first paint rather than of a repaint.
//
// PELMORA_TEST_PROGRAM names another build to drive instead of this one; PELMORA_TEST_SPOCZYNKU_ZRZUT
// a path prefix under which the two pictures of a case that fails are saved.
#include "tests/e2e/dziecko_w_skali.h"
#include "tests/e2e/okno_na_ekranie.h"
#include "tests/e2e/program_pod_x.h"
#include <QApplication>
#include <QCursor>
#include <QPainter>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <memory>

namespace {

// The picture under every window, over the whole screen.
class Pulpit : public QWidget {
public:
    Pulpit() {
        setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnBottomHint |
                       Qt::WindowDoesNotAcceptFocus);
        setGeometry(QGuiApplication::primaryScreen()->geometry());
        obraz_ = e2e::kolorowy_pulpit().scaled(size());
    }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).drawImage(0, 0, obraz_); }

private:
    QImage obraz_;
};

// Where the pointer rests, away from the window: on the picture, below and right of the window
// that the window manager puts in the middle of the screen.
QPoint poza() {
    return QGuiApplication::primaryScreen()->geometry().bottomRight() - QPoint(30, 24);
}

void wskaz(QPoint naEkranie) {
    QCursor::setPos(naEkranie);
}

// A key pressed and let go on the X server, as the keyboard does it.
bool nacisnij(const char* klawisz) {
    return e2e::xdotool({QStringLiteral("key"), QString::fromLatin1(klawisz)});
}

bool kliknij(QPoint naEkranie) {
    return e2e::xdotool({QStringLiteral("mousemove"), QString::number(naEkranie.x()),
                         QString::number(naEkranie.y()), QStringLiteral("click"), QStringLiteral("1")});
}

// The program at a scale, its window on the screen; logical points of the window to the screen and
// rectangles of it to the device pixels they touch.
class Okno {
public:
    explicit Okno(qreal skala) : skala_(skala) {}

    QString uruchom() {
        wskaz(poza());
        if (!program_.uruchom({{QStringLiteral("QT_SCALE_FACTOR"), QString::number(skala_)}}))
            return QStringLiteral("the window did not appear");
        id_ = program_.okno().toUInt();
        poczatek_ = program_.poczatek();
        wskaz(poza());
        QTest::qWait(1500); // the layout passes, a few ticks at the new place of the pointer
        return obraz().isNull() ? QStringLiteral("the window cannot be read") : QString();
    }

    QPoint naEkranie(QPoint wOknie) const {
        return poczatek_ + QPoint(qRound(wOknie.x() * skala_), qRound(wOknie.y() * skala_));
    }
    QRect urz(const QRect& r) const {
        return QRect(QPoint(qFloor(r.left() * skala_), qFloor(r.top() * skala_)),
                     QPoint(qCeil((r.right() + 1) * skala_) - 1, qCeil((r.bottom() + 1) * skala_) - 1));
    }

    QImage obraz() const {
        QPoint p;
        return e2e::obraz_okna(id_, p);
    }

    // Gradienty folded and unfolded by clicks on its bar, each waited for until the window has
    // changed its size; the pointer then back at `wskaznik`.
    bool odmaluj_calosc(QPoint wskaznik) {
        const QSize przed = obraz().size();
        const QPoint pasek = naEkranie({205, 8});
        if (!kliknij(pasek) || !QTest::qWaitFor([&] { return obraz().size() != przed; }, 5000))
            return false;
        QTest::qWait(300);
        if (!kliknij(pasek) || !QTest::qWaitFor([&] { return obraz().size() == przed; }, 5000))
            return false;
        wskaz(wskaznik);
        QTest::qWait(700);
        return true;
    }

private:
    qreal skala_;
    e2e::ProgramPodX program_{qEnvironmentVariableIsSet("PELMORA_TEST_PROGRAM")
                                  ? qEnvironmentVariable("PELMORA_TEST_PROGRAM")
                                  : QStringLiteral(PELMORA_BINARY)};
    xcb_window_t id_ = 0;
    QPoint poczatek_;
};

// The device pixels of `obszar` (all of the window when empty) that differ between the two
// pictures, outside `pomin`; said with where they lie when there are any.
int rozne(const QImage& spoczynek, const QImage& wzor, const QByteArray& co, QRect obszar = {},
          const QRect& pomin = {}) {
    if (spoczynek.size() != wzor.size()) {
        qWarning("%s: the window changed its size", co.constData());
        return -1;
    }
    if (obszar.isNull())
        obszar = spoczynek.rect();
    obszar &= spoczynek.rect();
    int ile = 0;
    QRect gdzie;
    for (int y = obszar.top(); y <= obszar.bottom(); ++y)
        for (int x = obszar.left(); x <= obszar.right(); ++x)
            if (!pomin.contains(x, y) &&
                (spoczynek.pixel(x, y) & 0xFFFFFF) != (wzor.pixel(x, y) & 0xFFFFFF)) {
                ++ile;
                gdzie |= QRect(x, y, 1, 1);
            }
    if (ile) {
        qWarning("%s: %d device pixels differ within (%d,%d) %dx%d", co.constData(), ile, gdzie.x(),
                 gdzie.y(), gdzie.width(), gdzie.height());
        if (const QByteArray zrzut = qgetenv("PELMORA_TEST_SPOCZYNKU_ZRZUT"); !zrzut.isEmpty()) {
            spoczynek.save(QString::fromLocal8Bit(zrzut + '-' + co + "-spoczynek.png").replace(' ', '_'));
            wzor.save(QString::fromLocal8Bit(zrzut + '-' + co + "-wzor.png").replace(' ', '_'));
        }
    }
    return ile;
}

// The water moves all the time; what is compared is everything else.
constexpr QRect Woda(1, 95, 186, 137);

} // namespace

class TstSpoczynek : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void toggleByKeyUnderThePointer();
    void stripAfterPickingStopsOnIt();
    void firstPaint_data();
    void firstPaint();
    void pointerCrossing_data();
    void pointerCrossing();

private:
    std::unique_ptr<Pulpit> pulpit_;
};

void TstSpoczynek::initTestCase() {
    QVERIFY2(!qEnvironmentVariableIsEmpty("DISPLAY"), "run under scripts/with-x");
    pulpit_ = std::make_unique<Pulpit>();
    pulpit_->show();
    QVERIFY(QTest::qWaitForWindowExposed(pulpit_.get(), 20000));
    QTest::qWait(300);
}

// The pointer resting on the pipette (the magnifier), its key pressed: the button shows latched,
// not the hover look it had before the key. 20 trials, the two buttons in turn; both are down at a
// first start.
void TstSpoczynek::toggleByKeyUnderThePointer() {
    Okno okno(1);
    const QString blad = okno.uruchom();
    QVERIFY2(blad.isEmpty(), qPrintable(blad));
    struct Przycisk {
        const char* klawisz;
        QRect rect;
    };
    const Przycisk przyciski[] = {{"shift", {1, 17, 62, 59}}, {"ctrl", {65, 17, 62, 59}}};
    int zle = 0;
    for (int proba = 0; proba < 20; ++proba) {
        const Przycisk& p = przyciski[proba % 2];
        // Low on the button, so that its hint opens below it.
        const QPoint na = okno.naEkranie({p.rect.center().x(), p.rect.bottom() - 4});
        QVERIFY(nacisnij(p.klawisz)); // up, the pointer elsewhere
        QTest::qWait(300);
        wskaz(na);
        QTest::qWait(400); // the hover look
        QVERIFY(nacisnij(p.klawisz));
        QTest::qWait(400);
        const QImage spoczynek = okno.obraz();
        QVERIFY(okno.odmaluj_calosc(na));
        const int ile =
            rozne(spoczynek, okno.obraz(), QByteArray(p.klawisz) + " trial " + QByteArray::number(proba),
                  okno.urz(p.rect));
        QVERIFY(ile >= 0);
        zle += ile > 0;
        wskaz(poza());
        QTest::qWait(300);
    }
    QVERIFY2(zle == 0, qPrintable(QStringLiteral("%1 of 20 trials showed the hover look").arg(zle)));
}

// Picking on, the pointer over the strip (which holds still while the colour under the pointer
// changes), picking stopped there, the pointer gone: the strip shows the shades of the colour that
// is selected, not of an earlier one.
void TstSpoczynek::stripAfterPickingStopsOnIt() {
    Okno okno(1);
    const QString blad = okno.uruchom();
    QVERIFY2(blad.isEmpty(), qPrintable(blad));
    const QRect gradienty(190, 16, 38, 290);
    int zle = 0;
    for (int proba = 0; proba < 4; ++proba) {
        if (proba > 0)
            QVERIFY(nacisnij("shift")); // picking on again
        wskaz(QPoint(100 + proba * 50, 100));
        QTest::qWait(400); // the strip follows the colour there
        for (int i = 0; i < 5; ++i) {
            wskaz(okno.naEkranie({194 + i * 6, 46 + i * 50 + proba * 7}));
            QTest::qWait(150);
        }
        QVERIFY(nacisnij("shift"));
        QTest::qWait(200);
        wskaz(poza());
        QTest::qWait(500);
        const QImage spoczynek = okno.obraz();
        QVERIFY(okno.odmaluj_calosc(poza()));
        const int ile =
            rozne(spoczynek, okno.obraz(), "strip trial " + QByteArray::number(proba), okno.urz(gradienty));
        QVERIFY(ile >= 0);
        zle += ile > 0;
    }
    QVERIFY2(zle == 0, qPrintable(QStringLiteral("%1 of 4 trials showed an earlier colour").arg(zle)));
}

void TstSpoczynek::firstPaint_data() {
    QTest::addColumn<qreal>("skala");
    // The sliders' tick marks came out wrong in three starts of four.
    for (int i = 1; i <= 4; ++i)
        QTest::addRow("start %d", i) << 1.0;
    QTest::newRow("scale 1.5") << 1.5;
}

// The window as first painted, picking on and the pointer away.
void TstSpoczynek::firstPaint() {
    QFETCH(qreal, skala);
    Okno okno(skala);
    const QString blad = okno.uruchom();
    QVERIFY2(blad.isEmpty(), qPrintable(blad));
    const QImage spoczynek = okno.obraz();
    QVERIFY(okno.odmaluj_calosc(poza()));
    QCOMPARE(rozne(spoczynek, okno.obraz(), QTest::currentDataTag(), {}, okno.urz(Woda)), 0);
}

void TstSpoczynek::pointerCrossing_data() {
    QTest::addColumn<qreal>("skala");
    for (qreal s : {1.0, 1.25, 1.5, 1.75})
        QTest::addRow("scale %g", s) << s;
}

// Picking on over the colourful desktop while the pointer crosses the window across and down, then
// rests outside it.
void TstSpoczynek::pointerCrossing() {
    QFETCH(qreal, skala);
    Okno okno(skala);
    const QString blad = okno.uruchom();
    QVERIFY2(blad.isEmpty(), qPrintable(blad));
    const QSize rozmiar = okno.obraz().size();
    const QPoint lewyGorny = okno.naEkranie({0, 0});
    for (int y : {rozmiar.height() / 5, rozmiar.height() / 2, rozmiar.height() * 4 / 5})
        for (int x = -10; x <= rozmiar.width() + 10; x += 3) {
            wskaz(lewyGorny + QPoint(x, y));
            QTest::qWait(5);
        }
    for (int x : {rozmiar.width() / 4, rozmiar.width() / 2, rozmiar.width() * 3 / 4})
        for (int y = -10; y <= rozmiar.height() + 10; y += 3) {
            wskaz(lewyGorny + QPoint(x, y));
            QTest::qWait(5);
        }
    wskaz(poza());
    QTest::qWait(800);
    const QImage spoczynek = okno.obraz();
    QVERIFY(okno.odmaluj_calosc(poza()));
    QCOMPARE(rozne(spoczynek, okno.obraz(), QTest::currentDataTag(), {}, okno.urz(Woda)), 0);
}

QTEST_MAIN(TstSpoczynek)
#include "tst_spoczynek.moc"
