#pragma once
// The window's panels as one object: a grabber bar over each and a frame box inside it, the
// collapsed flags, the panels in layout order and the grid that places them. The window hands in
// its panels and handles the layout requests the bars post by running a pass here.
#include <QSize>
#include <array>
#include <functional>
#include <vector>

class QFrame;
class QPainter;
class QWidget;
class TChwytak;
class TPaintBox;

class TPanele {
public:
    static constexpr std::size_t Ile = 8;
    using Lista = std::array<QFrame*, Ile>;

    // Puts the bars on `okno` over the panels of `skladniki` (their order among the window's
    // components, which numbers the collapsed flags too) and a frame box, painted by `rysujRamke`,
    // behind each panel's controls. `wKolejnosci` are the same panels in layout order; the grid
    // `uklad[column][row]` holds indices into it (-1 empty). Every panel starts expanded.
    void zbuduj(QWidget* okno, const Lista& skladniki, const Lista& wKolejnosci,
                std::vector<std::vector<int>> uklad, std::function<void(TPaintBox*, QPainter&)> rysujRamke);
    // One pass of the layout: the panels moved, narrowed or widened by their bars, the bars placed.
    // The window's client size comes back. A bar that changed a width posts a further request.
    QSize OdswiezUklad();
    // The bars take the collapsed flags (each bar that changes posts its own layout request), or
    // the flags take the bars' state.
    void przywrocZwiniete();
    void zapamietajZwiniete();

    // Collapsed flags, in the order of the bars, bound to the settings by address.
    std::array<bool, Ile>& Zwiniete() { return Zwiniete_; }
    const std::array<TChwytak*, Ile>& Chwytaki() const { return Chwytaki_; }
    const std::array<TPaintBox*, Ile>& Ramki() const { return Ramki_; }
    const Lista& Panele() const { return Panele_; }
    const std::vector<std::vector<int>>& Uklad() const { return Uklad_; }

private:
    TChwytak* chwytak_panelu(const QWidget* panel) const;

    std::array<TChwytak*, Ile> Chwytaki_{};
    std::array<TPaintBox*, Ile> Ramki_{};
    Lista Panele_{};
    std::vector<std::vector<int>> Uklad_;
    std::array<bool, Ile> Zwiniete_{};
};
