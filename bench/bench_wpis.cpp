// The colour field against a megabyte of pasted text, and the paints that every refresh makes.
#include "app/form1.h"
#include "app/kontrolka.h"
#include "app/program.h"
#include "colour/gradient.h"
#include "colour/parsuj_kolor.h"
#include "controls/tpaintbox.h"
#include "controls/tpuxbutton.h"
#include "palette/paleta.h"
#include "screen/ekran_falszywy.h"
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPainter>
#include <QTimer>
#include <benchmark/benchmark.h>

namespace {

const QString megabajt = QString(1 << 20, QLatin1Char('#'));

void BM_ParsujMegabajt(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(parsuj_tekst_koloru(megabajt, RODZAJ_HTML));
}
BENCHMARK(BM_ParsujMegabajt)->Unit(benchmark::kMicrosecond);

// The whole paste command: the field's own paste, the parse, the refresh of the window.
void BM_WklejMegabajt(benchmark::State& state) {
    EkranFalszywy ekran;
    TForm1 form(ekran);
    form.show();
    kontrolka<QTimer>(form, "TimerWoda")->stop();
    kontrolka<QTimer>(form, "TimerPobierz")->stop();
    QCoreApplication::processEvents();
    QGuiApplication::clipboard()->setText(megabajt);
    TPUXButton* wklej = kontrolka<TPUXButton>(form, "btnwklej");
    for (auto _ : state)
        wklej->Click();
    if (kontrolka<QLineEdit>(form, "EdtKolor")->text() != QStringLiteral("#FFFFFF"))
        state.SkipWithError("the megabyte was not rejected");
}
BENCHMARK(BM_WklejMegabajt)->Unit(benchmark::kMillisecond);

void BM_ObrazGradientu(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(obraz_gradientu(kolor_rgb(255, 128, 0), 34, 286));
}
BENCHMARK(BM_ObrazGradientu)->Unit(benchmark::kMicrosecond);

void BM_RysujPalete(benchmark::State& state) {
    QImage obraz(218, 99, QImage::Format_RGB32);
    TZapamietane z = domyslne_zapamietane();
    for (auto _ : state) {
        QPainter p(&obraz);
        rysuj_palete(p, obraz.size(), z, 0);
    }
}
BENCHMARK(BM_RysujPalete)->Unit(benchmark::kMicrosecond);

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
