// The least the program's ticks can cost on this machine: a window of the program's size whose two
// timers, at the program's rates and merged the same way, do the program's traffic with the X
// server (one read of the pointer and the square around it a sampling tick, one picture shown for
// each tick) and draw nothing but two flat boxes. bench/whole-program.sh --floor runs it beside
// Pelmora under the same pointer; the difference is what the drawing and the controls cost.
#include "app/slad_wskaznika.h"
#include "odmalowanie/aplikacja.h"
#include "odmalowanie/odmaluj.h"
#include "odmalowanie/takty_razem.h"
#include "screen/wybor_ekranu.h"
#include <QPainter>
#include <QTimer>
#include <QWidget>
#include <chrono>

namespace {

class Pudelko : public QWidget {
public:
    using QWidget::QWidget;
    QColor kolor;

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), kolor); }
};

} // namespace

int main(int argc, char* argv[]) {
    Aplikacja app(argc, argv);
    QWidget okno;
    okno.setWindowTitle(QStringLiteral("Pelmora floor"));
    okno.setFixedSize(490, 519);
    auto* probka = new Pudelko(&okno);
    probka->setGeometry(10, 10, 100, 60);
    probka->setAttribute(Qt::WA_OpaquePaintEvent);
    auto* woda = new Pudelko(&okno);
    woda->setGeometry(10, 80, 100, 100);
    woda->setAttribute(Qt::WA_OpaquePaintEvent);
    const SladWskaznika slad(&okno);
    const std::unique_ptr<EkranDostep> czytnik = otworz_ekran();
    EkranDostep& ekran = *czytnik;

    QTimer pobierz, fale;
    pobierz.setInterval(70);
    fale.setInterval(60);
    QImage piksel(1, 1, QImage::Format_RGB32);
    constexpr int polowa = 20; // the default magnifier square, 41 pixels wide
    const auto takt_pobierz = [&] {
        const JednoOdmalowanie razem;
        std::optional<QPoint> zapewne;
        if (const std::optional<QPointF> p = slad.pozycja(); p && ekran.wskaznikWZdarzeniachOkien())
            zapewne = p->toPoint();
        ekran.wczytajWokolKursora(QRect(-polowa, -polowa, 2 * polowa + 1, 2 * polowa + 1), zapewne);
        if (const std::optional<QPoint> k = ekran.pozycjaKursora(); k && ekran.kopiuj(*k, 1, 1, piksel))
            probka->kolor = piksel.pixelColor(0, 0);
        odmaluj_teraz({probka});
    };
    int faza = 0;
    const auto takt_fale = [&] {
        woda->kolor = QColor::fromHsv(faza++ % 360, 200, 200);
        odmaluj_teraz({woda});
    };
    new TaktyRazem(&pobierz, takt_pobierz, &fale, takt_fale, std::chrono::milliseconds(10), &okno);
    pobierz.start();
    fale.start();
    okno.show();
    return QApplication::exec();
}
