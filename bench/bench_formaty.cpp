// `pelmora --format` over a million colours, beside the readouts' own conversion: each format's
// text, the colour read from its argument first as the command does, and the six readouts.
#include "colour/formaty_kopii.h"
#include "colour/notacje_css.h"
#include "colour/odczyty.h"
#include <QStringList>
#include <benchmark/benchmark.h>
#include <vector>

namespace {

constexpr int milion = 1'000'000;

// A million colours spread over the whole cube (a stride prime to 2^24).
TColor kolor(int i) {
    return TColor((quint64(i) * 16'777'213u) & 0xFFFFFF);
}

void BM_OdczytyKoloru(benchmark::State& state) {
    for (auto _ : state)
        for (int i = 0; i < milion; ++i)
            benchmark::DoNotOptimize(odczyty_koloru(kolor(i)));
    state.SetItemsProcessed(state.iterations() * milion);
}
BENCHMARK(BM_OdczytyKoloru)->Unit(benchmark::kMillisecond);

void BM_Format(benchmark::State& state) {
    const QString nazwa = nazwy_formatow().at(state.range(0));
    state.SetLabel(nazwa.toStdString());
    for (auto _ : state)
        for (int i = 0; i < milion; ++i)
            benchmark::DoNotOptimize(zapis_w_formacie(kolor(i), nazwa, {}));
    state.SetItemsProcessed(state.iterations() * milion);
}
BENCHMARK(BM_Format)->DenseRange(0, 13)->Unit(benchmark::kMillisecond);

void BM_Szablon(benchmark::State& state) {
    const QList<SzablonKopii> szablony = {{"C#", "Color.FromArgb({r}, {g}, {b}) // {name}"}};
    for (auto _ : state)
        for (int i = 0; i < milion; ++i)
            benchmark::DoNotOptimize(zapis_w_formacie(kolor(i), u"C#", szablony));
    state.SetItemsProcessed(state.iterations() * milion);
}
BENCHMARK(BM_Szablon)->Unit(benchmark::kMillisecond);

// What the command does per argument: read "#rrggbb", write the format, add the line.
void BM_WierszPolecen(benchmark::State& state) {
    const QString nazwa = nazwy_formatow().at(state.range(0));
    state.SetLabel(nazwa.toStdString());
    QStringList argumenty;
    for (int i = 0; i < milion; ++i)
        argumenty << zapis_css(kolor(i), NotacjaCss::hex);
    for (auto _ : state) {
        QString wyjscie;
        for (const QString& a : argumenty)
            wyjscie += *zapis_w_formacie(*parsuj_css(a), nazwa, {}) + QLatin1Char('\n');
        benchmark::DoNotOptimize(wyjscie);
    }
    state.SetItemsProcessed(state.iterations() * milion);
}
BENCHMARK(BM_WierszPolecen)->Arg(0)->Arg(13)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
