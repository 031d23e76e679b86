#include "screen/ekran.h"
#include "screen/wybor_ekranu.h"
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>
#include <cstdio>

namespace {
// Where X cannot be reached: every read fails, as a failed screen read does.
class EkranNiedostepny : public EkranDostep {
public:
    std::optional<QPoint> pozycjaKursora() override { return std::nullopt; }
    bool kursorNadOknem(const QWindow*) override { return false; }
    bool kopiuj(QPoint, int, int, QImage&) override { return false; }
};

std::unique_ptr<EkranDostep>& biezacy() {
    static std::unique_ptr<EkranDostep> e;
    return e;
}
} // namespace

QPoint punkt_logiczny(QPoint p) {
    const auto ekrany = QGuiApplication::screens();
    for (const QScreen* s : ekrany) {
        const QRect g = s->geometry();
        const qreal dpr = s->devicePixelRatio();
        const QRect natywny(g.topLeft(), QSize(qRound(g.width() * dpr), qRound(g.height() * dpr)));
        if (natywny.contains(p))
            return g.topLeft() + QPointF(QPointF(p - g.topLeft()) / dpr).toPoint();
    }
    return p;
}

QString okno_dla_portalu(const QWindow* okno) {
    if (!okno || QGuiApplication::platformName() != QLatin1String("xcb"))
        return {};
    return QStringLiteral("x11:%1").arg(quint64(okno->winId()), 0, 16);
}

EkranDostep& ekran() {
    auto& e = biezacy();
    if (!e) {
        QString powod;
        e = wybierz_ekran(&powod);
        if (!e) {
            std::fprintf(stderr, "pelmora: reading the screen is unavailable: %s\n", qPrintable(powod));
            e = std::make_unique<EkranNiedostepny>();
        }
    }
    return *e;
}

std::unique_ptr<EkranDostep> ustaw_ekran(std::unique_ptr<EkranDostep> nowy) {
    auto stary = std::move(biezacy());
    biezacy() = std::move(nowy);
    return stary;
}
