#pragma once
// The arithmetic of the column layout: where each panel stands, which width its bar must give it,
// and how large the window's client area becomes. Widget-free, so one pass can be checked alone.
#include <QPoint>
#include <QSize>
#include <vector>

namespace uklad {
constexpr int WysChwytaka = 16;    // bar height; also the top of the first panel
constexpr int Odstep = 1;          // gap below each panel
constexpr int MinSzerKolumny = 20; // also the width of a fully collapsed column
constexpr int OdstepKolumn = 2;
constexpr int WysZwinietego = 1; // a panel this high or lower counts as collapsed
} // namespace uklad

// What one pass knows of a panel: its current size and whether a bar carries it.
struct TStanPanelu {
    QSize rozmiar;
    bool maChwytak = false;
    bool pomniejszonaWys = false; // the bar's flag, not the height
};

enum class TZmianaSzer {
    Brak,      // no bar: the panel is placed only
    Pomniejsz, // the bar gives the panel the width `szer`
    Przywroc,  // the bar gives the panel back its remembered width
};

struct TKrokUkladu {
    int panel = -1; // index into the panel list
    QPoint polozenie;
    TZmianaSzer zmiana = TZmianaSzer::Brak;
    int szer = 0; // for Pomniejsz
};

struct TWynikUkladu {
    std::vector<TKrokUkladu> kroki; // column by column, top to bottom
    QSize klient;
};

// `kolumny[c][r]` is an index into `panele`, or -1 for an empty cell.
TWynikUkladu policz_uklad(const std::vector<std::vector<int>>& kolumny,
                          const std::vector<TStanPanelu>& panele);
