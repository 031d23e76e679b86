/*
 * Holds the one screen reader of the process, connecting to X on first use; if that fails, a
 * reader whose calls all fail takes its place, so callers need no null check.
 */
#include "platform/ekran.h"
#include "platform/ekran_x11.h"
#include <cstdio>

namespace {
// Where X cannot be reached: every read fails, as a failed screen read does.
class EkranNiedostepny : public EkranDostep {
public:
    std::optional<QPoint> pozycjaKursora() override { return std::nullopt; }
    bool kopiuj(QPoint, int, int, QImage&) override { return false; }
};

std::unique_ptr<EkranDostep>& biezacy() {
    static std::unique_ptr<EkranDostep> e;
    return e;
}
} // namespace

EkranDostep& ekran() {
    auto& e = biezacy();
    if (!e) {
        QString powod;
        e = EkranX11::polacz(&powod);
        if (!e) {
            std::fprintf(stderr, "pelmora: reading the screen is unavailable: %s\n", qPrintable(powod));
            e = std::make_unique<EkranNiedostepny>();
        }
    }
    return *e;
}

std::unique_ptr<EkranDostep> ustaw_ekran(std::unique_ptr<EkranDostep> nowy) {
    auto stary = std::move(biezacy());
    // A null `nowy` makes the next ekran() connect afresh.
    biezacy() = std::move(nowy);
    return stary;
}
