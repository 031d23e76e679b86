#include "panels/panele.h"
#include "controls/tpaintbox.h"
#include "panels/tchwytak.h"
#include "panels/uklad_paneli.h"
#include <QFrame>
#include <QVBoxLayout>

void TPanele::zbuduj(QWidget* okno, const Lista& skladniki, const Lista& wKolejnosci,
                     std::vector<std::vector<int>> uklad,
                     std::function<void(TPaintBox*, QPainter&)> rysujRamke) {
    for (std::size_t i = 0; i < skladniki.size(); ++i) {
        QFrame* panel = skladniki[i];
        auto* chwytak = new TChwytak(okno);
        Chwytaki_[i] = chwytak;
        chwytak->setGeometry(0, 0, 100, uklad::WysChwytaka);
        chwytak->setChwyta(panel);
        const QString tytul = panel->property("Hint").toString();
        chwytak->setTytul(tytul);

        auto* ramka = new TPaintBox(panel);
        Ramki_[i] = ramka;
        ramka->setAccessibleName(tytul);
        auto* wypelnij = new QVBoxLayout(panel);
        wypelnij->setContentsMargins(0, 0, 0, 0);
        wypelnij->addWidget(ramka);
        ramka->OnPaint = rysujRamke;
        ramka->lower();
        // It covers the whole panel, so the panel's own background is never painted.
        ramka->setAttribute(Qt::WA_OpaquePaintEvent);
    }
    Zwiniete_.fill(false);
    Panele_ = wKolejnosci;
    Uklad_ = std::move(uklad);
}

TChwytak* TPanele::chwytak_panelu(const QWidget* panel) const {
    for (TChwytak* c : Chwytaki_)
        if (c && c->Chwyta() == panel)
            return c;
    return nullptr;
}

QSize TPanele::OdswiezUklad() {
    std::vector<TStanPanelu> stan;
    stan.reserve(Panele_.size());
    for (QFrame* p : Panele_) {
        const TChwytak* c = chwytak_panelu(p);
        stan.push_back({p->size(), c != nullptr, c && c->PomniejszonaWys()});
    }
    const TWynikUkladu wynik = policz_uklad(Uklad_, stan);

    // Width changes go through the bars, which post a further request when something changed.
    for (const TKrokUkladu& krok : wynik.kroki) {
        QFrame* panel = Panele_[std::size_t(krok.panel)];
        panel->move(krok.polozenie);
        TChwytak* c = chwytak_panelu(panel);
        if (krok.zmiana == TZmianaSzer::Pomniejsz)
            c->PomniejszSzer(krok.szer);
        else if (krok.zmiana == TZmianaSzer::Przywroc)
            c->PrzywrocSzer();
    }
    for (TChwytak* c : Chwytaki_)
        if (c)
            c->UstawPolozenie();
    return wynik.klient;
}

void TPanele::przywrocZwiniete() {
    for (std::size_t i = 0; i < Chwytaki_.size(); ++i)
        if (Chwytaki_[i])
            Chwytaki_[i]->setPomniejszonaWys(Zwiniete_[i]);
}

void TPanele::zapamietajZwiniete() {
    for (std::size_t i = 0; i < Chwytaki_.size(); ++i)
        if (Chwytaki_[i])
            Zwiniete_[i] = Chwytaki_[i]->PomniejszonaWys();
}
