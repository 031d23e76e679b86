#include "kontrast/okno_kontrastu.h"
#include "colour/kontrast.h"
#include "colour/nazwy_css.h"
#include "colour/odczyty.h"
#include "controls/ogloszenie.h"
#include "kontrast/wartosc_dostepna.h"
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <cmath>

namespace {

QString html(TColor c) {
    return odczyty_koloru(c)[0];
}

QLabel* probka(QWidget* rodzic, const char* nazwa) {
    auto* p = new QLabel(rodzic);
    p->setObjectName(QLatin1String(nazwa));
    p->setFixedSize(40, 20);
    p->setFrameShape(QFrame::Box);
    p->setAutoFillBackground(true);
    return p;
}

void wypelnij(QLabel* l, TColor tlo, std::optional<TColor> tekst = std::nullopt) {
    QPalette p = l->palette();
    p.setColor(QPalette::Window, do_qcolor(tlo));
    if (tekst)
        p.setColor(QPalette::WindowText, do_qcolor(*tekst));
    l->setPalette(p);
}

QString ocena(bool spelnia) {
    return spelnia ? QStringLiteral("spełnia") : QStringLiteral("nie spełnia");
}

} // namespace

QString zapis_wspolczynnika(double wspolczynnik) {
    return QStringLiteral("%1:1").arg(std::floor(wspolczynnik * 100.0 + 1e-9) / 100.0, 0, 'f', 2);
}

OknoKontrastu::OknoKontrastu(QWidget* rodzic, std::function<void(TColor)> ustaw_wybrany)
    : QDialog(rodzic), ustaw_wybrany_w_oknie_(std::move(ustaw_wybrany)) {
    setObjectName(QStringLiteral("OknoKontrastu"));
    setWindowTitle(QStringLiteral("Kontrast"));
    auto* siatka = new QGridLayout(this);
    int wiersz = 0;
    auto wartosc = [&](const QString& podpis, const char* nazwa, QWidget* przed = nullptr) {
        auto* l = new QLabel(podpis + QLatin1Char(':'), this);
        auto* w = new WartoscDostepna(podpis, this);
        w->setObjectName(QLatin1String(nazwa));
        l->setBuddy(w);
        siatka->addWidget(l, wiersz, 0);
        if (przed) {
            siatka->addWidget(przed, wiersz, 1);
            siatka->addWidget(w, wiersz, 2);
        } else {
            siatka->addWidget(w, wiersz, 1, 1, 3);
        }
        ++wiersz;
        return w;
    };

    probka_przypietego_ = probka(this, "probkaPrzypietego");
    przypiety_tekst_ = wartosc(QStringLiteral("Kolor przypięty (tło)"), "lbPrzypiety", probka_przypietego_);
    auto* przypnij_wybrany = new QPushButton(QStringLiteral("Przypnij wybrany kolor"), this);
    przypnij_wybrany->setObjectName(QStringLiteral("btnPrzypnij"));
    siatka->addWidget(przypnij_wybrany, wiersz - 1, 3);
    connect(przypnij_wybrany, &QPushButton::clicked, this, [this] { przypnij(wybrany_); });

    probka_wybranego_ = probka(this, "probkaWybranego");
    wybrany_tekst_ = wartosc(QStringLiteral("Kolor wybrany (tekst)"), "lbWybrany", probka_wybranego_);

    podglad_ = new QLabel(QStringLiteral("Przykładowy tekst, Aa 123"), this);
    podglad_->setObjectName(QStringLiteral("podglad"));
    podglad_->setAutoFillBackground(true);
    podglad_->setMargin(6);
    QFont duzy = podglad_->font();
    duzy.setPointSizeF(duzy.pointSizeF() * 1.5);
    podglad_->setFont(duzy);
    siatka->addWidget(podglad_, wiersz++, 0, 1, 4);

    wspolczynnik_ = wartosc(QStringLiteral("Współczynnik kontrastu (WCAG 2)"), "lbWspolczynnik");
    const char* nazwy[5] = {"lbAaTekst", "lbAaDuzy", "lbAaaTekst", "lbAaaDuzy", "lbAaInterfejs"};
    const QString podpisy[5] = {
        QStringLiteral("AA, tekst zwykły (4.5:1)"),      QStringLiteral("AA, tekst duży (3:1)"),
        QStringLiteral("AAA, tekst zwykły (7:1)"),       QStringLiteral("AAA, tekst duży (4.5:1)"),
        QStringLiteral("AA, elementy interfejsu (3:1)"),
    };
    for (int i = 0; i < 5; ++i)
        oceny_[i] = wartosc(podpisy[i], nazwy[i]);
    apca_ = wartosc(QStringLiteral("APCA Lc"), "lbApca");
    nazwa_css_ = wartosc(QStringLiteral("Najbliższa nazwa CSS koloru wybranego"), "lbNazwaCss");

    probka_zgodnego_ = probka(this, "probkaZgodnego");
    zgodny_tekst_ = wartosc(QStringLiteral("Najbliższy kolor zgodny z AA"), "lbZgodny", probka_zgodnego_);
    ustaw_zgodny_ = new QPushButton(QStringLiteral("Ustaw jako wybrany"), this);
    ustaw_zgodny_->setObjectName(QStringLiteral("btnUstawZgodny"));
    siatka->addWidget(ustaw_zgodny_, wiersz - 1, 3);
    connect(ustaw_zgodny_, &QPushButton::clicked, this, [this] {
        if (zgodny_ && ustaw_wybrany_w_oknie_)
            ustaw_wybrany_w_oknie_(*zgodny_);
    });

    siatka->setColumnStretch(2, 1);
    auto* powiedz = new QPushButton(QStringLiteral("Powiedz wynik"), this);
    powiedz->setObjectName(QStringLiteral("btnPowiedz"));
    siatka->addWidget(powiedz, wiersz++, 3);
    connect(powiedz, &QPushButton::clicked, this, &OknoKontrastu::powiedz_wynik);

    odswiez();
}

void OknoKontrastu::przypnij(TColor kolor) {
    przypiety_ = kolor;
    odswiez();
}

void OknoKontrastu::ustaw_wybrany(TColor kolor) {
    if (kolor == wybrany_)
        return;
    wybrany_ = kolor;
    // Hidden, it costs the picking ticks nothing; showing brings it up to date.
    if (isVisible())
        odswiez();
}

void OknoKontrastu::showEvent(QShowEvent* e) {
    odswiez();
    QDialog::showEvent(e);
}

void OknoKontrastu::odswiez() {
    wypelnij(probka_przypietego_, przypiety_);
    wypelnij(probka_wybranego_, wybrany_);
    wypelnij(podglad_, przypiety_, wybrany_);
    przypiety_tekst_->setText(html(przypiety_));
    wybrany_tekst_->setText(html(wybrany_));

    const double w = wspolczynnik_kontrastu(wybrany_, przypiety_);
    wspolczynnik_->setText(zapis_wspolczynnika(w));
    const OcenaKontrastu o = ocen_kontrast(w);
    const bool oceny[5] = {o.aa_tekst, o.aa_duzy, o.aaa_tekst, o.aaa_duzy, o.aa_interfejs};
    for (int i = 0; i < 5; ++i)
        oceny_[i]->setText(ocena(oceny[i]));
    apca_->setText(QString::number(apca_lc(wybrany_, przypiety_), 'f', 1));

    const NazwaCss nazwa = najblizsza_nazwa_css(wybrany_);
    nazwa_css_->setText(nazwa.kolor == wybrany_
                            ? nazwa.nazwa
                            : QStringLiteral("%1 (%2)").arg(nazwa.nazwa, html(nazwa.kolor)));

    zgodny_ = najblizszy_zgodny_aa(wybrany_, przypiety_);
    if (!zgodny_) {
        zgodny_tekst_->setText(QStringLiteral("brak: żadna jasność tej barwy nie wystarcza"));
    } else if (*zgodny_ == wybrany_) {
        zgodny_tekst_->setText(QStringLiteral("wybrany kolor już spełnia AA"));
    } else {
        zgodny_tekst_->setText(html(*zgodny_));
    }
    wypelnij(probka_zgodnego_, zgodny_.value_or(przypiety_));
    ustaw_zgodny_->setEnabled(zgodny_ && *zgodny_ != wybrany_);
}

QString OknoKontrastu::wynik() const {
    QStringList czesci{QStringLiteral("Kontrast %1").arg(wspolczynnik_->text())};
    for (const WartoscDostepna* o : oceny_)
        czesci << o->odczyt();
    czesci << apca_->odczyt() << zgodny_tekst_->odczyt();
    return czesci.join(QStringLiteral(". ")) + QLatin1Char('.');
}

void OknoKontrastu::powiedz_wynik() {
    oglos(this, wynik());
}
