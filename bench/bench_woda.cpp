// One tick of the water swatch: the simulation with rain, and the picture of the whole box.
// Every heap allocation of the process is counted, so that a tick can be shown to allocate nothing.
#include "app/form1.h"
#include "app/kontrolka.h"
#include "app/program.h"
#include "controls/tpaintbox.h"
#include "screen/ekran_falszywy.h"
#include "water/rysowanie_wody.h"
#include "water/symulacja_wody.h"
#include <QApplication>
#include <QTimer>
#include <atomic>
#include <benchmark/benchmark.h>
#include <cstdlib>

namespace {
std::atomic<long long> alokacje{0};
}

#if !defined(__SANITIZE_ADDRESS__)
// glibc lets a program interpose malloc; operator new and Qt's containers both come through here.
extern "C" {
void* __libc_malloc(size_t);
void* __libc_calloc(size_t, size_t);
void* __libc_realloc(void*, size_t);
void* malloc(size_t n) {
    alokacje.fetch_add(1, std::memory_order_relaxed);
    return __libc_malloc(n);
}
void* calloc(size_t n, size_t m) {
    alokacje.fetch_add(1, std::memory_order_relaxed);
    return __libc_calloc(n, m);
}
void* realloc(void* p, size_t n) {
    alokacje.fetch_add(1, std::memory_order_relaxed);
    return __libc_realloc(p, n);
}
}
#endif

namespace {

// The pool as the window holds it, with drops from a seeded generator.
void BM_TickWody(benchmark::State& state) {
    TSiatkaWody woda(93, 68);
    QImage obraz(186, 137, QImage::Format_RGB32);
    TGeneratorLosowy los(1);
    // Stir it first, so that the shading works on a rippled surface.
    for (int t = 0; t < 200; ++t) {
        padaj_deszcz(woda, los);
        krok_wody(woda);
    }
    const long long przed = alokacje.load();
    for (auto _ : state) {
        padaj_deszcz(woda, los);
        krok_wody(woda);
        rysuj_wode(woda, 0x6A, 0xCD, 0x5C, obraz);
        benchmark::DoNotOptimize(obraz.constBits());
    }
    state.counters["alokacje_na_tick"] =
        benchmark::Counter(double(alokacje.load() - przed) / double(state.iterations()));
}
BENCHMARK(BM_TickWody)->Unit(benchmark::kMicrosecond)->Repetitions(15)->ReportAggregatesOnly(true);

// Its two halves apart, and each through the plain passes for comparison.
void krok(benchmark::State& state, SposobWody sposob) {
    TSiatkaWody woda(93, 68);
    TGeneratorLosowy los(1);
    for (auto _ : state) {
        padaj_deszcz(woda, los);
        krok_wody(woda, sposob);
        benchmark::ClobberMemory();
    }
}
void BM_KrokWody(benchmark::State& state) {
    krok(state, SposobWody::najszybszy);
}
void BM_KrokWodySkalarnie(benchmark::State& state) {
    krok(state, SposobWody::skalarnie);
}
BENCHMARK(BM_KrokWody)->Unit(benchmark::kMicrosecond)->Repetitions(15)->ReportAggregatesOnly(true);
BENCHMARK(BM_KrokWodySkalarnie)->Unit(benchmark::kMicrosecond)->Repetitions(15)->ReportAggregatesOnly(true);

void rysuj(benchmark::State& state, SposobWody sposob) {
    TSiatkaWody woda(93, 68);
    QImage obraz(186, 137, QImage::Format_RGB32);
    TGeneratorLosowy los(1);
    for (int t = 0; t < 200; ++t) {
        padaj_deszcz(woda, los);
        krok_wody(woda);
    }
    for (auto _ : state) {
        rysuj_wode(woda, 0x6A, 0xCD, 0x5C, obraz, sposob);
        benchmark::DoNotOptimize(obraz.constBits());
    }
}
void BM_RysujWode(benchmark::State& state) {
    rysuj(state, SposobWody::najszybszy);
}
void BM_RysujWodeSkalarnie(benchmark::State& state) {
    rysuj(state, SposobWody::skalarnie);
}
BENCHMARK(BM_RysujWode)->Unit(benchmark::kMicrosecond)->Repetitions(15)->ReportAggregatesOnly(true);
BENCHMARK(BM_RysujWodeSkalarnie)->Unit(benchmark::kMicrosecond)->Repetitions(15)->ReportAggregatesOnly(true);

// The whole tick handler in the main window: cursor test, rain, simulation and the synchronous
// repaint of PnWoda through Qt's paint machinery (offscreen platform).
void BM_TickOkna(benchmark::State& state) {
    // The cursor rests over the pool's corner of the screen.
    EkranFalszywy ekran;
    ekran.kursor_ = QPoint(40, 150);
    TForm1 form(ekran);
    form.show();
    kontrolka<QTimer>(form, "TimerWoda")->stop();
    kontrolka<QTimer>(form, "TimerPobierz")->stop();
    QCoreApplication::processEvents();
    for (int t = 0; t < 200; ++t)
        form.TimerWodaTimer();
    const long long przed = alokacje.load();
    for (auto _ : state)
        form.TimerWodaTimer();
    state.counters["alokacje_na_tick"] =
        benchmark::Counter(double(alokacje.load() - przed) / double(state.iterations()));
}
BENCHMARK(BM_TickOkna)->Unit(benchmark::kMicrosecond)->Repetitions(15)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    przygotuj_aplikacje();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
