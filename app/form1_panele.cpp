// Grabber bars over the panels and the column layout of the window.
#include "app/form1.h"
#include "controls/tpaintbox.h"
#include "controls/tpuxbutton.h"
#include "controls/tshape.h"
#include "panels/tchwytak.h"
#include "panels/uklad_paneli.h"
#include "settings/okno_widget.h"
#include <QFrame>
#include <QPainter>
#include <QVBoxLayout>

static_assert(TChwytak::ZadanieUkladu == WM_UKLAD, "the bars post the request the window handles");

void TForm1::zbuduj_panele() {
    // The bars follow the order in which the panels stand among the window's components; the saved
    // collapsed flags are numbered the same way.
    const std::array<QFrame*, 8> skladniki{pnlKolor,     pnlKolory, pnlSuwakRGB, pnlGuziki,
                                           pnlGradienty, pnlZoom,   pnlEfekty,   pnlZapamietane};
    for (std::size_t i = 0; i < skladniki.size(); ++i) {
        QFrame* panel = skladniki[i];
        auto* chwytak = new TChwytak(this);
        Chwytaki[i] = chwytak;
        chwytak->setGeometry(0, 0, 100, uklad::WysChwytaka);
        chwytak->setChwyta(panel);
        const QString tytul = panel->property("Hint").toString();
        chwytak->setTytul(tytul);

        auto* ramka = new TPaintBox(panel);
        Ramki[i] = ramka;
        ramka->setAccessibleName(tytul);
        auto* wypelnij = new QVBoxLayout(panel);
        wypelnij->setContentsMargins(0, 0, 0, 0);
        wypelnij->addWidget(ramka);
        ramka->OnPaint = [this](TPaintBox* s, QPainter& p) { RysujRamke(s, p); };
        ramka->lower();
        // It covers the whole panel, so the panel's own background is never painted.
        ramka->setAttribute(Qt::WA_OpaquePaintEvent);
    }
    Zwiniete.fill(false);

    Panele = {pnlGuziki, pnlKolor, pnlKolory, pnlSuwakRGB, pnlGradienty, pnlZoom, pnlEfekty, pnlZapamietane};
    Uklad.assign(Panele.size(), std::vector<int>(Panele.size(), -1));
    Uklad[0] = {0, 1, 2, 3, -1, -1, -1, -1};
    Uklad[1][0] = 4;
    Uklad[2][0] = 5;
    Uklad[2][1] = 6;
    Uklad[2][2] = 7;
}

void TForm1::RysujRamke(TPaintBox* Sender, QPainter& canvas) {
    const QRect r = Sender->rect();
    canvas.setBrush(Sender->parentWidget()->palette().color(QPalette::Window));
    canvas.setPen(QPen(QColor(92, 135, 77), 1));
    canvas.drawRect(r.adjusted(0, 0, -1, -1));
}

void TForm1::OdswiezUkladPaneli() {
    auto chwytak_panelu = [this](const QWidget* panel) -> TChwytak* {
        for (TChwytak* c : Chwytaki)
            if (c && c->Chwyta() == panel)
                return c;
        return nullptr;
    };

    std::vector<TStanPanelu> stan;
    stan.reserve(Panele.size());
    for (QFrame* p : Panele) {
        const TChwytak* c = chwytak_panelu(p);
        stan.push_back({p->size(), c != nullptr, c && c->PomniejszonaWys()});
    }
    const TWynikUkladu wynik = policz_uklad(Uklad, stan);

    // Width changes go through the bars, which post a further request when something changed.
    for (const TKrokUkladu& krok : wynik.kroki) {
        QFrame* panel = Panele[krok.panel];
        panel->move(krok.polozenie);
        TChwytak* c = chwytak_panelu(panel);
        if (krok.zmiana == TZmianaSzer::Pomniejsz)
            c->PomniejszSzer(krok.szer);
        else if (krok.zmiana == TZmianaSzer::Przywroc)
            c->PrzywrocSzer();
    }
    for (TChwytak* c : Chwytaki)
        if (c)
            c->UstawPolozenie();
    // A fixed size: the user can neither resize nor maximise the window.
    setFixedSize(wynik.klient);
    // The first layout gives the window its real size (the passes that follow at start-up keep it):
    // only now can a restored place be checked against the screens. A window never placed is left
    // where the window manager puts it; the user's own folding later moves it no more.
    if (PolozenieDoSprawdzenia) {
        PolozenieDoSprawdzenia = false;
        if (testAttribute(Qt::WA_Moved))
            postaw_na_ekranie(this);
    }
}
