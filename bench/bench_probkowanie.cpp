// The sampling tick at its heaviest: picking and following on, the largest square (301 x 301),
// every effect on; and, apart from it, the magnifier's paint. On the real X screen when a display
// is there (the screen read is most of the cost), else on the scripted one. Timed by the wall
// clock: much of a tick is spent waiting for the X server, not on the processor.
#include "app/form1.h"
#include "app/kontrolka.h"
#include "app/program.h"
#include "controls/tpaintbox.h"
#include "controls/tpuxbutton.h"
#include "odmalowanie/odmaluj.h"
#include "sampling/efekty.h"
#include "screen/ekran.h"
#include "screen/ekran_falszywy.h"
#include "screen/x11/ekran_x11.h"
#include <QApplication>
#include <QCheckBox>
#include <QCursor>
#include <QElapsedTimer>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QSlider>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QWindow>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

// One sampling tick as the program's timer runs it: all it repaints shown as one picture.
void takt(TForm1& form) {
    const JednoOdmalowanie razem;
    form.TimerPobierzTimer();
}

// The screen every benchmark reads: X11's where there is a display, else a scripted one (main).
EkranDostep* ekran = nullptr;

// Every default tick run, trial runs included: with an instruction-counting profiler that
// collects only inside the tick handler, its total over this gives the cost of one tick.
long takty_domyslne = 0;

// The window as the heaviest tick finds it; the test drives the ticks itself.
struct Okno {
    TForm1 form{*ekran};
    TPaintBox* zoom = kontrolka<TPaintBox>(form, "PnZoom");
    Okno() {
        form.show();
        kontrolka<QTimer>(form, "TimerPobierz")->stop();
        kontrolka<QTimer>(form, "TimerWoda")->stop();
        for (const char* nazwa : {"btnPobieraj", "btnZoom"}) {
            auto* b = kontrolka<TPUXButton>(form, nazwa);
            b->setDown(true);
            b->Click();
        }
        kontrolka<QSlider>(form, "trZoom")->setValue(120);
        // Greyscale is skipped under black and white, so the two runs of the heaviest tick are
        // brightness/contrast with black and white, and the negative.
        for (const char* nazwa : {"chkInwers", "chkSzarosc", "chkBW", "chkJasKontr"})
            kontrolka<QCheckBox>(form, nazwa)->setChecked(true);
        kontrolka<QSlider>(form, "trKontrast")->setValue(150);
        kontrolka<QSlider>(form, "trJasnosc")->setValue(10);
        // Until the window is on the screen, repaints are skipped.
        QElapsedTimer czas;
        czas.start();
        while (!(form.windowHandle() && form.windowHandle()->isExposed()) && czas.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QCoreApplication::processEvents();
    }
};

void BM_Takt(benchmark::State& state) {
    Okno o;
    for (auto _ : state)
        takt(o.form);
    state.counters["bok"] = o.form.lupa().rozmiar_zoom();
}
BENCHMARK(BM_Takt)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime()
    ->MinTime(0.2)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true);

// The tick as the program runs by default (picking and following on, the 27-pixel square, no
// effects) while the mouse moves: the pointer steps over a window of N different colours, one
// per tick, so the colour and every readout change on every tick; the requests the tick posts
// are run as the event loop would run them. N = 2 shows what repeats cost, N = 256 a colour not
// seen lately every time. CPU time of the whole process, Qt's event thread included.
void BM_TaktDomyslny(benchmark::State& state) {
    const int kolorow = int(state.range(0));
    // Blocks of 8 x 8 pixels, 16 to a row.
    auto blok = [](int k) { return QPoint(8 * (k % 16), 8 * (k / 16)); };
    QImage wzor(8 * 16, 8 * ((kolorow + 15) / 16), QImage::Format_RGB32);
    wzor.fill(Qt::black);
    QPainter malarz(&wzor);
    for (int k = 0; k < kolorow; ++k)
        malarz.fillRect(QRect(blok(k), QSize(8, 8)), QColor(37 * k % 256, k % 256, 255 - k % 256));
    malarz.end();
    QLabel pole;
    pole.setPixmap(QPixmap::fromImage(wzor));
    pole.setWindowFlag(Qt::FramelessWindowHint);
    pole.setGeometry(0, 0, wzor.width(), wzor.height());
    pole.show();

    TForm1 form(*ekran);
    form.Start();
    form.show();
    kontrolka<QTimer>(form, "TimerPobierz")->stop();
    kontrolka<QTimer>(form, "TimerWoda")->stop();
    QElapsedTimer czas;
    czas.start();
    while (!(form.windowHandle() && form.windowHandle()->isExposed() && pole.windowHandle()->isExposed()) &&
           czas.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    QCoreApplication::processEvents();
    int i = 0;
    long zmiany = 0;
    for (auto _ : state) {
        // Ticks are 70 ms apart: one never finds the pointer read of the one before still fresh.
        state.PauseTiming();
        QCursor::setPos(pole.mapToGlobal(blok(i++ % kolorow) + QPoint(4, 4)));
        QThread::usleep(2500);
        state.ResumeTiming();
        const TColor przed = form.kolor_wybrany();
        takt(form);
        ++takty_domyslne;
        zmiany += form.kolor_wybrany() != przed;
        QCoreApplication::processEvents();
    }
    state.counters["bok"] = form.lupa().rozmiar_zoom();
    // The share of ticks that changed the colour: 1 when the pointer moves as meant.
    state.counters["zmiany"] = double(zmiany) / double(state.iterations());
}
BENCHMARK(BM_TaktDomyslny)
    ->Arg(2)
    ->Arg(256)
    ->Unit(benchmark::kMicrosecond)
    ->MeasureProcessCPUTime()
    ->MinTime(0.3)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

// The sampler's own share of the tick: the pixel, and the square with its effects (the window's
// own, as its check boxes and sliders set them) shown in the view.
void BM_TaktBezOdswiez(benchmark::State& state) {
    Okno o;
    UstawieniaEfektow efekty;
    efekty.negatyw = efekty.szarosc = efekty.czarnobialy = efekty.jaskontr = true;
    efekty.jasnosc = 10;
    efekty.kontrast = 150;
    for (auto _ : state) {
        if (const std::optional<TColor> kolor = o.form.lupa().pobierzPiksel(*ekran))
            o.form.ustaw_kolor_wybrany(*kolor);
        o.form.lupa().pobierz(*ekran, true, efekty);
        o.zoom->repaintNow();
    }
}
BENCHMARK(BM_TaktBezOdswiez)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime()
    ->MinTime(0.2)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true);

// The paint handler of the view into a 216 x 216 surface, as the window's back buffer takes it.
void BM_MalowanieZoom(benchmark::State& state) {
    Okno o;
    takt(o.form);
    QImage bufor(216, 216, QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter p(&bufor);
        o.form.lupa().rysuj(p, o.zoom->size());
    }
}
BENCHMARK(BM_MalowanieZoom)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime()
    ->MinTime(0.2)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true);

// The whole repaint of the view through Qt: back buffer and flush to the screen.
void BM_OdmalowanieZoom(benchmark::State& state) {
    Okno o;
    takt(o.form);
    for (auto _ : state)
        o.zoom->repaint();
}
BENCHMARK(BM_OdmalowanieZoom)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime()
    ->MinTime(0.2)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true);

// The parts of the tick on their own.
void BM_OdczytKwadratu(benchmark::State& state) {
    QImage cel(301, 301, QImage::Format_RGB32);
    for (auto _ : state)
        benchmark::DoNotOptimize(ekran->kopiuj(QPoint(500, 400), 301, 301, cel));
}
BENCHMARK(BM_OdczytKwadratu)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime()
    ->MinTime(0.2)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true);

void BM_OdczytPiksela(benchmark::State& state) {
    QImage cel(1, 1, QImage::Format_RGB32);
    for (auto _ : state) {
        benchmark::DoNotOptimize(ekran->pozycjaKursora());
        benchmark::DoNotOptimize(ekran->kopiuj(QPoint(500, 400), 1, 1, cel));
    }
}
BENCHMARK(BM_OdczytPiksela)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime()
    ->MinTime(0.2)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true);

void BM_Efekty(benchmark::State& state) {
    QImage obraz(301, 301, QImage::Format_RGB32);
    for (int y = 0; y < obraz.height(); ++y)
        for (int x = 0; x < obraz.width(); ++x)
            obraz.setPixel(x, y, qRgb(x, y, x ^ y));
    const UstawieniaEfektow u{true, state.range(0) != 0, state.range(0) == 0, true, 10, 150};
    for (auto _ : state) {
        naloz_efekty(obraz, u);
        benchmark::DoNotOptimize(obraz.constBits());
    }
}
// 0: brightness/contrast, black and white, negative; 1: greyscale in place of black and white.
BENCHMARK(BM_Efekty)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv) {
    const bool x = !qEnvironmentVariableIsEmpty("DISPLAY");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", x ? "xcb" : "offscreen");
    // Default settings for the tick as the program runs it, whatever the user running this keeps.
    QTemporaryDir ustawienia;
    qputenv("XDG_CONFIG_HOME", ustawienia.path().toLocal8Bit());
    QApplication app(argc, argv);
    przygotuj_aplikacje();
    QString powod;
    std::unique_ptr<EkranDostep> czytnik;
    if (auto x11 = x ? EkranX11::polacz(&powod) : nullptr) {
        czytnik = std::move(x11);
        benchmark::AddCustomContext("ekran", "X11");
    } else {
        QImage pulpit(1280, 1024, QImage::Format_RGB32);
        pulpit.fill(qRgb(90, 160, 30));
        auto falszywy = std::make_unique<EkranFalszywy>(pulpit);
        falszywy->kursor_ = QPoint(500, 400);
        czytnik = std::move(falszywy);
        benchmark::AddCustomContext("ekran", "scripted");
    }
    ekran = czytnik.get();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (qEnvironmentVariableIsSet("PELMORA_BENCH_TAKTY"))
        fprintf(stderr, "default ticks run: %ld\n", takty_domyslne);
    return 0;
}
