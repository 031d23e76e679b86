#include "platform/ekran.h"

namespace {
// Until the X11 screen lands: a screen that cannot be read.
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
    if (!e)
        e = std::make_unique<EkranNiedostepny>();
    return *e;
}

std::unique_ptr<EkranDostep> ustaw_ekran(std::unique_ptr<EkranDostep> nowy) {
    auto stary = std::move(biezacy());
    biezacy() = std::move(nowy);
    return stary;
}
