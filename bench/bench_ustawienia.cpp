// Loading and saving a settings file of about 50 MB: 2.2 million values in another program's key,
// with the main window's bindings. The peak memory of the process is reported beside the times.
#include "settings/tkonfig.h"
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <sys/resource.h>

namespace {

class Okno : public TOknoKonfigu {
public:
    TProstokat prostokat() const override { return {100, 50, 590, 569}; }
    TProstokat normalnyProstokat() const override { return {100, 50, 590, 569}; }
    void ustawNormalnyProstokat(const TProstokat&) override {}
    int stan() const override { return 0; }
    void ustawStan(int) override {}
    void pokaz() override {}
    void minimalizujAplikacje() override {}
    bool aplikacjaZminimalizowana() const override { return false; }
};

// Our key first with one value, so that the values added at the first save go in before the big one.
QByteArray duzy_plik() {
    QByteArray b = "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\Software\\Pelmora]\n"
                   "\"pozzoom\"=dword:00000014\n\n[HKEY_CURRENT_USER\\Software\\Inny]\n";
    b.reserve(52 << 20);
    char linia[32];
    for (int i = 0; i < 2200000; ++i)
        b.append(linia, std::snprintf(linia, sizeof linia, "\"%07x\"=dword:%06x\n", i, i));
    return b;
}

// The main window's bindings: 4 integers, 17 booleans, 20 colours.
struct Wiazania {
    qint32 liczby[4] = {};
    bool flagi[17] = {};
    TColor kolory[20] = {};
    Okno okno;
    void zwiaz(TKonfig& k) {
        k.DodajOkno(&okno);
        for (int i = 0; i < 4; ++i)
            k.DodajInteger(QStringLiteral("liczba%1").arg(i), &liczby[i], i);
        for (int i = 0; i < 17; ++i)
            k.DodajBoolean(QStringLiteral("flaga%1").arg(i), &flagi[i], i % 2);
        for (int i = 0; i < 20; ++i)
            k.DodajColor(QStringLiteral("Kolor%1").arg(i), &kolory[i], TColor(i));
    }
};

struct Plik {
    QTemporaryDir katalog;
    QString sciezka = katalog.filePath(QStringLiteral("settings.reg"));
    const QByteArray tresc = duzy_plik();
    void odnow() {
        QFile f(sciezka);
        if (!f.open(QIODevice::WriteOnly) || f.write(tresc) != tresc.size())
            std::abort();
    }
};

Plik& plik() {
    static Plik p;
    return p;
}

void szczyt_pamieci(benchmark::State& state) {
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    state.counters["peak_MB"] = double(r.ru_maxrss) / 1024.0;
    state.counters["file_MB"] = double(plik().tresc.size()) / (1 << 20);
}

void BM_WczytajDuzyPlik(benchmark::State& state) {
    plik().odnow();
    for (auto _ : state) {
        Wiazania w;
        TKonfig k(QStringLiteral("Pelmora"), plik().sciezka);
        w.zwiaz(k);
        k.Wczytaj();
        if (w.liczby[0] != 0 || w.flagi[1] != true)
            state.SkipWithError("the defaults did not load");
    }
    szczyt_pamieci(state);
}
BENCHMARK(BM_WczytajDuzyPlik)->Unit(benchmark::kMillisecond)->Iterations(1);

// Load and the first save, which adds every value of our key ahead of the big one.
void BM_WczytajIZapiszDuzyPlik(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        plik().odnow();
        state.ResumeTiming();
        Wiazania w;
        TKonfig k(QStringLiteral("Pelmora"), plik().sciezka);
        w.zwiaz(k);
        k.Wczytaj();
        k.Zapisz();
    }
    if (QFileInfo(plik().sciezka).size() <= plik().tresc.size())
        state.SkipWithError("nothing was added");
    szczyt_pamieci(state);
}
BENCHMARK(BM_WczytajIZapiszDuzyPlik)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
