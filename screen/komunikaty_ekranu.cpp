#include "screen/komunikaty_ekranu.h"
#include "screen/ekran.h"
#include "screen/wayland/ekran_portal.h"
#include <cstdio>

namespace {
std::function<void(const QString&)>& pokazywanie() {
    static std::function<void(const QString&)> f;
    return f;
}

EkranPortal* portal() {
    return dynamic_cast<EkranPortal*>(&ekran());
}
} // namespace

QString& token_portalu() {
    static QString t;
    return t;
}

void ustaw_komunikaty(std::function<void(const QString&)> pokaz) {
    pokazywanie() = std::move(pokaz);
}

void komunikat(const QString& tekst) {
    if (pokazywanie())
        pokazywanie()(tekst);
    else
        std::fprintf(stderr, "pelmora: %s\n", qPrintable(tekst));
}

bool pobranie_pojedyncze() {
    const EkranPortal* p = portal();
    return p && p->stan() == EkranPortal::Stan::JedenNaRaz;
}

void pobierz_pojedynczo(std::function<void(int)> wynik) {
    if (EkranPortal* p = portal())
        p->pobierzPojedynczo(std::move(wynik));
    else
        wynik(-1);
}
