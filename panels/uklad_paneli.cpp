/*
 * Lays the panels out column by column, left to right. Each column is gone through three times:
 * for its width, for positions stacked downward, and for the width change of each bar, which
 * depends on whether any panel in the column is expanded. The result only lists the steps.
 */
#include "panels/uklad_paneli.h"
#include <algorithm>

using namespace uklad;

TWynikUkladu policz_uklad(const std::vector<std::vector<int>>& kolumny,
                          const std::vector<TStanPanelu>& panele) {
    TWynikUkladu wynik;
    auto panel_w = [&](int i) { return i >= 0 && i < int(panele.size()); };
    int x = 0;
    int dol = 0;
    for (const auto& kolumna : kolumny) {
        // Column width: the widest expanded panel, at least the minimum; no room for an empty column.
        int szer = MinSzerKolumny;
        bool zajeta = false;
        for (int i : kolumna) {
            if (!panel_w(i))
                continue;
            zajeta = true;
            const QSize r = panele[i].rozmiar;
            if (r.height() > WysZwinietego && r.width() > szer)
                szer = r.width();
        }
        if (!zajeta)
            szer = 0;

        int y = WysChwytaka;
        bool rozwinieta = false;
        // Steps from here on belong to this column; the last loop must leave earlier ones alone.
        const std::size_t pierwszy = wynik.kroki.size();
        for (int i : kolumna) {
            if (!panel_w(i))
                continue;
            wynik.kroki.push_back({i, QPoint(x, y), TZmianaSzer::Brak, 0});
            rozwinieta = rozwinieta || panele[i].rozmiar.height() > WysZwinietego;
            // Leaves room for the next bar: a panel 100 high at y 16 puts the next at 16 + 100 +
            // 16 + 1 = 133.
            y += panele[i].rozmiar.height() + WysChwytaka + Odstep;
        }
        dol = std::max(dol, y);

        // Collapsed panels take the column's width; a fully collapsed column narrows to the minimum.
        for (std::size_t k = pierwszy; k < wynik.kroki.size(); ++k) {
            TKrokUkladu& krok = wynik.kroki[k];
            const TStanPanelu& p = panele[krok.panel];
            if (!p.maChwytak)
                continue;
            if (!rozwinieta) {
                krok.zmiana = TZmianaSzer::Pomniejsz;
                krok.szer = MinSzerKolumny;
            } else if (p.pomniejszonaWys) {
                krok.zmiana = TZmianaSzer::Pomniejsz;
                krok.szer = szer;
            } else {
                krok.zmiana = TZmianaSzer::Przywroc;
            }
        }
        if (zajeta)
            x += szer + OdstepKolumn;
    }
    // Drops the gap after the last column and the bar room below the lowest panel: a lone 50 x 100
    // panel gives 50 x 117.
    wynik.klient = QSize(x - OdstepKolumn, dol - WysChwytaka);
    return wynik;
}
