// Grabber bars over the panels and the column layout of the window.
#include "app/form1.h"
#include "controls/ramka_fokusu.h"
#include "controls/tpaintbox.h"
#include "controls/tpuxbutton.h"
#include "controls/tshape.h"
#include "panels/tchwytak.h"
#include "settings/okno_widget.h"
#include <QFrame>
#include <QPainter>
#include <algorithm>

static_assert(TChwytak::ZadanieUkladu == WM_UKLAD, "the bars post the request the window handles");

void TForm1::zbuduj_panele() {
    // The bars follow the order in which the panels stand among the window's components; the saved
    // collapsed flags are numbered the same way.
    std::vector<std::vector<int>> siatka(TPanele::Ile, std::vector<int>(TPanele::Ile, -1));
    siatka[0] = {0, 1, 2, 3, -1, -1, -1, -1};
    siatka[1][0] = 4;
    siatka[2][0] = 5;
    siatka[2][1] = 6;
    siatka[2][2] = 7;
    panele_.zbuduj(
        this, {pnlKolor, pnlKolory, pnlSuwakRGB, pnlGuziki, pnlGradienty, pnlZoom, pnlEfekty, pnlZapamietane},
        {pnlGuziki, pnlKolor, pnlKolory, pnlSuwakRGB, pnlGradienty, pnlZoom, pnlEfekty, pnlZapamietane},
        std::move(siatka), [this](TPaintBox* s, QPainter& p) { RysujRamke(s, p); });
}

void TForm1::uloz_kolejnosc_tab() {
    QWidget* poprzedni = nullptr;
    const auto dalej = [&](QWidget* w) {
        if (poprzedni)
            setTabOrder(poprzedni, w);
        poprzedni = w;
    };
    for (QFrame* panel :
         {pnlGuziki, pnlKolor, pnlKolory, pnlSuwakRGB, pnlGradienty, pnlZoom, pnlEfekty, pnlZapamietane}) {
        for (TChwytak* bar : panele_.Chwytaki())
            if (bar->Chwyta() == panel)
                dalej(bar);
        // Row by row (rows of 15 pixels), left to right, as the panel reads.
        QList<QWidget*> kontrolki;
        for (QWidget* w : panel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (w->focusPolicy() & Qt::TabFocus)
                kontrolki << w;
        std::stable_sort(kontrolki.begin(), kontrolki.end(), [](const QWidget* a, const QWidget* b) {
            return std::pair(a->y() / 15, a->x()) < std::pair(b->y() / 15, b->x());
        });
        for (QWidget* w : kontrolki)
            dalej(w);
    }
    ramka_fokusu_->odswiez();
}

void TForm1::RysujRamke(TPaintBox* Sender, QPainter& canvas) {
    const QRect r = Sender->rect();
    const QColor tlo = Sender->parentWidget()->palette().color(QPalette::Window);
    // The box is opaque, so it paints every device pixel it covers: at a fractional scale the
    // outline misses its last row and column, which would keep whatever was there before.
    canvas.fillRect(r, tlo);
    canvas.setBrush(tlo);
    canvas.setPen(QPen(QColor(92, 135, 77), 1));
    canvas.drawRect(r.adjusted(0, 0, -1, -1));
}

void TForm1::OdswiezUkladPaneli() {
    const QSize klient = panele_.OdswiezUklad();
    // A fixed size: the user can neither resize nor maximise the window.
    setFixedSize(klient);
    ramka_fokusu_->odswiez();
    // The first layout gives the window its real size (the passes that follow at start-up keep it):
    // only now can a restored place be checked against the screens. A window never placed is left
    // where the window manager puts it; the user's own folding later moves it no more.
    if (polozenie_do_sprawdzenia_) {
        polozenie_do_sprawdzenia_ = false;
        if (testAttribute(Qt::WA_Moved))
            postaw_na_ekranie(this);
    }
}
