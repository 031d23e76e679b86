// The window at rest shows what Qt paints when it repaints the whole window in the same state:
// after a button toggled by its key under the pointer, after picking stops on the gradient strip,
// at the first paint of the sliders, and after the pointer has crossed the window at every common
// scale. Each case runs in a process of its own, since the scale is fixed when the application
// starts and the style's first paint happens once per process.
#include "app/form1.h"
#include "app/program.h"
#include "controls/tpuxbutton.h"
#include "odmalowanie/aplikacja.h"
#include "screen/ekran_falszywy.h"
#include "tests/e2e/dziecko_w_skali.h"
#include "tests/e2e/okno_na_ekranie.h"
#include <QCursor>
#include <QProcess>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cstdio>

namespace {

constexpr char Dziecko[] = "PELMORA_TEST_SPOCZYNKU";

using e2e::kolorowy_pulpit;

// The device pixels of `czesci` (in the window's coordinates; all of it when empty) that differ
// between the window at rest and the window after Qt has repainted all of it, printed; their count.
int porownaj(TForm1& form, const char* co, const std::vector<QWidget*>& czesci = {}) {
    QPoint poczatek;
    const QImage spoczynek = e2e::na_ekranie(form, poczatek);
    form.repaint();
    const QImage wzor = e2e::na_ekranie(form, poczatek);
    if (spoczynek.isNull() || wzor.isNull() || spoczynek.size() != wzor.size()) {
        std::printf("%s: the window could not be read from the screen\n", co);
        return -1;
    }
    const qreal dpr = form.devicePixelRatioF();
    QRegion obszar;
    for (QWidget* w : czesci) {
        const QRect r(w->mapTo(&form, QPoint()), w->size());
        obszar += QRect(QPoint(qFloor(r.left() * dpr), qFloor(r.top() * dpr)),
                        QPoint(qCeil((r.right() + 1) * dpr) - 1, qCeil((r.bottom() + 1) * dpr) - 1))
                      .translated(-poczatek);
    }
    if (czesci.empty())
        obszar = spoczynek.rect();
    QRect inne;
    int ile = 0;
    for (const QRect& r : obszar)
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                if (spoczynek.valid(x, y) &&
                    (spoczynek.pixel(x, y) & 0xFFFFFF) != (wzor.pixel(x, y) & 0xFFFFFF)) {
                    ++ile;
                    inne |= QRect(x, y, 1, 1);
                }
    if (ile) {
        std::printf("%s: %d device pixels differ within (%d,%d) %dx%d\n", co, ile, inne.x(), inne.y(),
                    inne.width(), inne.height());
        if (const QByteArray zrzut = qgetenv("PELMORA_TEST_SPOCZYNKU_ZRZUT"); !zrzut.isEmpty()) {
            spoczynek.save(QString::fromLocal8Bit(zrzut) + QStringLiteral("-spoczynek.png"));
            wzor.save(QString::fromLocal8Bit(zrzut) + QStringLiteral("-wzor.png"));
        }
    }
    return ile;
}

template <typename T> T* kontrolka(TForm1& form, const char* nazwa) {
    return form.findChild<T*>(QLatin1String(nazwa));
}

// The real pointer onto the middle of `w`.
void wskaz(QWidget* w) {
    QCursor::setPos(w->mapToGlobal(w->rect().center()));
}

void wskaz_poza(TForm1& form) {
    QCursor::setPos(form.mapToGlobal(QPoint(form.width(), form.height())) + QPoint(60, 60));
}

// A key pressed and let go on the X server, as the keyboard does it.
void nacisnij(const char* klawisz) {
    QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("key"), QString::fromLatin1(klawisz)});
}

// Pointer on a toggle, its key pressed: the latched look shows, the hover look does not stay.
int przycisk_pod_wskaznikiem(TForm1& form, EkranFalszywy&) {
    struct Para {
        const char* nazwa;
        const char* klawisz;
    };
    int zle = 0;
    for (int proba = 0; proba < 20; ++proba) {
        const Para p = proba % 2 ? Para{"btnZoom", "ctrl"} : Para{"btnPobieraj", "shift"};
        auto* b = kontrolka<TPUXButton>(form, p.nazwa);
        if (!b)
            return -1;
        wskaz_poza(form);
        QTest::qWait(50);
        if (b->Down())
            nacisnij(p.klawisz); // up, with the pointer elsewhere
        wskaz(b);
        if (!QTest::qWaitFor([&] { return b->ButtonState() == gsHot; }, 3000))
            return -1;
        QTest::qWait(50);
        // The hot look is on the screen, as the user sees it before pressing the key.
        QPoint poczatek;
        e2e::na_ekranie(form, poczatek);
        nacisnij(p.klawisz);
        if (!QTest::qWaitFor([&] { return b->Down(); }, 3000))
            return -1;
        QTest::qWait(100);
        if (!b->Down())
            return -1;
        const QByteArray co = QByteArray(p.nazwa) + " trial " + QByteArray::number(proba);
        if (porownaj(form, co.constData(), {b}) != 0)
            ++zle;
    }
    return zle;
}

// Picking on, the pointer on the strip while the colour changes under it, picking stopped there,
// the pointer gone: the strip shows the colour's shades, not an earlier colour's.
int pasek_po_pobieraniu(TForm1& form, EkranFalszywy& ekran) {
    auto* biel = kontrolka<QWidget>(form, "PnBiel");
    auto* pobieraj = kontrolka<TPUXButton>(form, "btnPobieraj");
    if (!biel || !pobieraj)
        return -1;
    int zle = 0;
    for (int proba = 0; proba < 4; ++proba) {
        if (!pobieraj->Down())
            QTest::keyClick(&form, Qt::Key_Shift);
        ekran.kursor_ = QPoint(100 + proba * 50, 100);
        QTest::qWait(200); // the strip follows this colour
        // The pointer wanders over the strip, which holds still while the colour under the pointer
        // changes.
        for (int i = 0; i < 5; ++i) {
            const QPoint p = biel->mapToGlobal(QPoint(4 + i * 6, 30 + i * 50 + proba * 7));
            ekran.kursor_ = p;
            QCursor::setPos(p);
            QTest::qWait(100);
        }
        QTest::keyClick(&form, Qt::Key_Shift);
        QTest::qWait(100);
        ekran.kursor_ = form.mapToGlobal(QPoint(form.width(), form.height())) + QPoint(60, 60);
        wskaz_poza(form);
        QTest::qWait(300);
        const QByteArray co = "strip trial " + QByteArray::number(proba);
        if (porownaj(form, co.constData(), {biel}) != 0)
            ++zle;
    }
    return zle;
}

// The sliders as first painted.
int suwaki_od_startu(TForm1& form, EkranFalszywy&) {
    std::vector<QWidget*> suwaki;
    for (const char* nazwa : {"trZoom", "trJasnosc", "trKontrast"})
        if (auto* s = kontrolka<QSlider>(form, nazwa))
            suwaki.push_back(s);
    return suwaki.size() == 3 ? porownaj(form, "sliders", suwaki) : -1;
}

// Picking on over a colourful picture while the pointer crosses the window across and down,
// then rests outside; the ticks stop.
int po_przejsciu(TForm1& form, EkranFalszywy& ekran) {
    const QRect okno(form.mapToGlobal(QPoint(0, 0)), form.size());
    int krok = 0;
    const auto przesun = [&](QPoint p) {
        ekran.kursor_ = QPoint(37 + krok * 7 % 1200, 53 + krok * 6 % 950);
        ++krok;
        QCursor::setPos(p);
        QTest::qWait(8);
    };
    for (int y : {okno.height() / 5, okno.height() / 2, okno.height() * 4 / 5})
        for (int x = -10; x <= okno.width() + 10; x += 3)
            przesun(okno.topLeft() + QPoint(x, y));
    for (int x : {okno.width() / 4, okno.width() / 2, okno.width() * 3 / 4})
        for (int y = -10; y <= okno.height() + 10; y += 3)
            przesun(okno.topLeft() + QPoint(x, y));
    wskaz_poza(form);
    QTest::qWait(200);
    auto* pobierz = kontrolka<QTimer>(form, "TimerPobierz");
    auto* woda = kontrolka<QTimer>(form, "TimerWoda");
    if (!pobierz || !woda)
        return -1;
    // Sampling stops first; the water's next ticks bring it the last colour.
    pobierz->stop();
    QTest::qWait(300);
    woda->stop();
    QTest::qWait(300);
    return porownaj(form, "crossing");
}

int sprawdz(int argc, char* argv[]) {
    Aplikacja app(argc, argv);
    przygotuj_aplikacje();
    auto e = std::make_unique<EkranFalszywy>(kolorowy_pulpit());
    EkranFalszywy* ekran = e.get();
    ustaw_ekran(std::move(e));
    TForm1 form;
    form.Start();
    if (!e2e::pokaz_aktywne(form))
        return 2;
    const QByteArray przypadek = qgetenv(Dziecko);
    int zle = -1;
    if (przypadek == "przycisk")
        zle = przycisk_pod_wskaznikiem(form, *ekran);
    else if (przypadek == "pasek")
        zle = pasek_po_pobieraniu(form, *ekran);
    else if (przypadek == "suwaki")
        zle = suwaki_od_startu(form, *ekran);
    else if (przypadek == "przejscie")
        zle = po_przejsciu(form, *ekran);
    if (zle < 0) {
        std::printf("%s: the case could not be run\n", przypadek.constData());
        return 2;
    }
    return zle == 0 ? 0 : 1;
}

} // namespace

class TstSpoczynek : public QObject {
    Q_OBJECT
private slots:
    void restEqualsFullRepaint_data();
    void restEqualsFullRepaint();
};

void TstSpoczynek::restEqualsFullRepaint_data() {
    QTest::addColumn<QString>("przypadek");
    QTest::addColumn<QString>("skala");
    QTest::newRow("toggle by key under the pointer") << "przycisk"
                                                     << "1";
    QTest::newRow("strip after picking stops on it") << "pasek"
                                                     << "1";
    // The fault showed in three starts of four.
    for (int i = 1; i <= 4; ++i)
        QTest::addRow("sliders at first paint, start %d", i) << "suwaki"
                                                             << "1";
    QTest::newRow("sliders at first paint, scale 1.5") << "suwaki"
                                                       << "1.5";
    for (const char* s : {"1", "1.25", "1.5", "1.75"})
        QTest::addRow("pointer crossing, scale %s", s) << "przejscie" << QString::fromLatin1(s);
}

void TstSpoczynek::restEqualsFullRepaint() {
    QFETCH(QString, przypadek);
    QFETCH(QString, skala);
    e2e::uruchom_dziecko(Dziecko, przypadek, skala, 180000);
}

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsSet(Dziecko))
        return sprawdz(argc, argv);
    QCoreApplication app(argc, argv);
    TstSpoczynek t;
    return QTest::qExec(&t, argc, argv);
}
#include "tst_spoczynek.moc"
