// Draws the five-state glyph strips of the command buttons.
//   pelmora_rysuj_glyphy DIR   writes DIR/<name>.png for each of the seven strips
// Each strip has five equal cells: up, disabled, held down, latched (the held-down cell again) and
// hot. The background (150, 220, 126) is the panels' colour and becomes transparent; the disabled
// cell uses only white, mid-grey (128, 128, 128) and the background, which the button recolours
// with the system's highlight, shadow and face colours.
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTextStream>
#include <functional>

namespace {

const QColor Tlo(150, 220, 126);
const QColor Ramka(38, 112, 44);
const QColor Napis(22, 58, 28);

enum Stan { Gora, Wylaczony, Wcisniety, Zatrzasniety, Goracy };

// Draws in colour, or, for the disabled cell, the ink of a silhouette: fills of solid shapes and
// every outline in black, other fills erasing what lies beneath so that front parts hide back ones.
struct Pedzel {
    QPainter& p;
    bool szary;

    void wypelnij(const QPainterPath& path, const QBrush& brush, bool ksztalt = false) {
        if (!szary) {
            p.fillPath(path, brush);
        } else if (ksztalt) {
            p.fillPath(path, Qt::black);
        } else {
            p.save();
            p.setCompositionMode(QPainter::CompositionMode_Clear);
            p.fillPath(path, Qt::black);
            p.restore();
        }
    }
    void obrys(const QPainterPath& path, const QColor& kolor, qreal szerokosc,
               Qt::PenCapStyle koniec = Qt::RoundCap) {
        QPen pen(szary ? QColor(Qt::black) : kolor, szary ? qMax<qreal>(1.0, szerokosc - 1) : szerokosc);
        pen.setCapStyle(koniec);
        pen.setJoinStyle(Qt::RoundJoin);
        p.strokePath(path, pen);
    }
    // Colour mode only: shading that a silhouette leaves out.
    void cien(const QPainterPath& path, const QBrush& brush) {
        if (!szary)
            p.fillPath(path, brush);
    }
    void kreska(QPointF a, QPointF b, const QColor& kolor, qreal szerokosc) {
        QPainterPath path(a);
        path.lineTo(b);
        obrys(path, kolor, szerokosc, Qt::FlatCap);
    }
    void napis(const QRectF& obszar, const QString& tekst, int wysokosc, const QColor& kolor) {
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setPixelSize(wysokosc);
        f.setBold(true);
        f.setHintingPreference(QFont::PreferFullHinting);
        QPainterPath path;
        path.addText(0, 0, f, tekst);
        const QRectF r = path.boundingRect();
        path.translate(std::round(obszar.center().x() - r.center().x()),
                       std::round(obszar.center().y() - r.center().y()));
        wypelnij(path, kolor, true);
    }
};

using Symbol = std::function<void(Pedzel&, QSizeF)>;

QPainterPath prostokat(qreal x, qreal y, qreal w, qreal h, qreal r = 0) {
    QPainterPath path;
    if (r > 0)
        path.addRoundedRect(x, y, w, h, r, r);
    else
        path.addRect(x, y, w, h);
    return path;
}

QPainterPath elipsa(QPointF srodek, qreal rx, qreal ry) {
    QPainterPath path;
    path.addEllipse(srodek, rx, ry);
    return path;
}

// The button face: a rounded green frame around a gradient that tells the state.
void rysuj_twarz(QPainter& p, QSizeF rozmiar, Stan stan, qreal promien) {
    const QRectF face(0.5, 0.5, rozmiar.width() - 1, rozmiar.height() - 1);
    QLinearGradient g(0, 0, 0, rozmiar.height());
    switch (stan) {
    case Gora:
        g.setColorAt(0, QColor(232, 248, 226));
        g.setColorAt(0.5, QColor(204, 238, 194));
        g.setColorAt(1, QColor(170, 222, 156));
        break;
    case Wcisniety:
    case Zatrzasniety:
        g.setColorAt(0, QColor(255, 226, 128));
        g.setColorAt(0.5, QColor(255, 238, 168));
        g.setColorAt(1, QColor(255, 248, 212));
        break;
    case Goracy:
        g.setColorAt(0, QColor(252, 255, 250));
        g.setColorAt(0.5, QColor(234, 252, 228));
        g.setColorAt(1, QColor(208, 242, 196));
        break;
    case Wylaczony:
        break;
    }
    QPainterPath path;
    path.addRoundedRect(face, promien, promien);
    p.fillPath(path, g);
    QPen pen(stan == Goracy ? QColor(48, 150, 56) : Ramka, 1.4);
    p.strokePath(path, pen);
    // A thin light inner edge gives the up and hot faces some relief.
    if (stan == Gora || stan == Goracy) {
        QPainterPath wewnatrz;
        wewnatrz.addRoundedRect(face.adjusted(1.5, 1.5, -1.5, -1.5), promien - 1.5, promien - 1.5);
        p.strokePath(wewnatrz, QPen(QColor(255, 255, 255, 150), 1));
    }
}

// Black where the silhouette ink lies, transparent elsewhere.
QImage silhueta(QSize rozmiar, const Symbol& symbol, qreal promien) {
    QImage warstwa(rozmiar, QImage::Format_ARGB32_Premultiplied);
    warstwa.fill(Qt::transparent);
    QPainter p(&warstwa);
    p.setRenderHint(QPainter::Antialiasing, false);
    Pedzel pedzel{p, true};
    symbol(pedzel, QSizeF(rozmiar));
    // The frame last, so nothing of the symbol erases it.
    QPainterPath ramka;
    ramka.addRoundedRect(QRectF(0, 0, rozmiar.width() - 1, rozmiar.height() - 1), promien, promien);
    p.strokePath(ramka, QPen(Qt::black, 1));
    return warstwa;
}

QImage rysuj_komorke(QSize rozmiar, Stan stan, const Symbol& symbol, qreal promien) {
    QImage cell(rozmiar, QImage::Format_RGB32);
    cell.fill(Tlo);
    if (stan == Wylaczony) {
        // Engraved: a white copy one pixel down and right, the grey copy on top. No smoothing, so
        // that only the three colours the button recolours appear.
        const QImage ink = silhueta(rozmiar, symbol, promien);
        auto stempel = [&](QPoint przesuniecie, QRgb kolor) {
            for (int y = 0; y < ink.height(); ++y)
                for (int x = 0; x < ink.width(); ++x) {
                    const QPoint t = QPoint(x, y) + przesuniecie;
                    if (qAlpha(ink.pixel(x, y)) != 0 && cell.rect().contains(t))
                        cell.setPixel(t, kolor);
                }
        };
        stempel({1, 1}, qRgb(255, 255, 255));
        stempel({0, 0}, qRgb(128, 128, 128));
        return cell;
    }
    QPainter p(&cell);
    p.setRenderHint(QPainter::Antialiasing);
    rysuj_twarz(p, QSizeF(rozmiar), stan, promien);
    Pedzel pedzel{p, false};
    symbol(pedzel, QSizeF(rozmiar));
    return cell;
}

QImage rysuj_pasek(QSize komorka, qreal promien, const Symbol& symbol) {
    QImage pasek(komorka.width() * 5, komorka.height(), QImage::Format_RGB32);
    QPainter p(&pasek);
    for (int stan = Gora; stan <= Goracy; ++stan)
        p.drawImage(stan * komorka.width(), 0, rysuj_komorke(komorka, Stan(stan), symbol, promien));
    return pasek;
}

// A pipette lying from the upper right (rubber bulb) to the lower left (tip), with a drop.
void pipeta(Pedzel& d, QSizeF) {
    QPainter& p = d.p;
    p.save();
    p.translate(31, 20.5);
    p.rotate(-45);
    p.scale(0.82, 0.82);
    const QColor szklo(206, 234, 250);
    const QColor obrys(44, 70, 104);
    const QColor ciecz(36, 96, 214);
    // Glass tube with the liquid in its lower half, and the tapered tip.
    QPainterPath czubek;
    czubek.moveTo(-11, -3.5);
    czubek.lineTo(-21, -1.2);
    czubek.lineTo(-21, 1.2);
    czubek.lineTo(-11, 3.5);
    czubek.closeSubpath();
    QPainterPath rurka = prostokat(-11, -3.5, 19, 7);
    d.wypelnij(rurka.united(czubek), szklo);
    d.cien(czubek.united(prostokat(-11, -3.5, 10, 7)), ciecz);
    d.cien(prostokat(-9, -2.4, 15, 1.4), QColor(255, 255, 255, 200));
    d.obrys(rurka.united(czubek), obrys, 1.3);
    // Metal collar and rubber bulb.
    QPainterPath kolnierz = prostokat(7.5, -5, 4, 10, 1);
    d.wypelnij(kolnierz, QColor(168, 172, 184));
    d.obrys(kolnierz, QColor(70, 72, 84), 1.2);
    QPainterPath gruszka = prostokat(11.5, -5.5, 12, 11, 5.5);
    QRadialGradient guma(QPointF(15, -2.5), 9);
    guma.setColorAt(0, QColor(250, 120, 120));
    guma.setColorAt(1, QColor(190, 24, 36));
    d.wypelnij(gruszka, guma);
    d.obrys(gruszka, QColor(110, 12, 20), 1.3);
    p.restore();
    // The drop falling from the tip.
    QPainterPath kropla;
    kropla.moveTo(18.5, 34.6);
    kropla.cubicTo(20.4, 37.0, 20.8, 38.9, 18.5, 39.0);
    kropla.cubicTo(16.2, 38.9, 16.6, 37.0, 18.5, 34.6);
    d.wypelnij(kropla, ciecz, true);
}

void lupa(Pedzel& d, QSizeF) {
    const QPointF srodek(26, 17.5);
    // The handle first, so the rim covers its end.
    QPainterPath raczka(QPointF(33, 25));
    raczka.lineTo(QPointF(44, 36));
    d.obrys(raczka, QColor(52, 30, 12), 7.5);
    if (!d.szary)
        d.obrys(raczka, QColor(140, 84, 36), 4.5);
    QRadialGradient szklo(srodek + QPointF(-4, -4), 13);
    szklo.setColorAt(0, QColor(255, 255, 255));
    szklo.setColorAt(0.4, QColor(210, 236, 252));
    szklo.setColorAt(1, QColor(140, 196, 236));
    QPainterPath soczewka = elipsa(srodek, 11, 11);
    d.wypelnij(soczewka, szklo);
    d.obrys(soczewka, QColor(60, 62, 72), 3.2);
    QPainterPath blysk;
    blysk.arcMoveTo(QRectF(srodek.x() - 7, srodek.y() - 7, 14, 14), 100);
    blysk.arcTo(QRectF(srodek.x() - 7, srodek.y() - 7, 14, 14), 100, 60);
    if (!d.szary)
        d.obrys(blysk, QColor(255, 255, 255), 2);
}

Symbol nad_slowem(void (*obrazek)(Pedzel&, QSizeF), QString slowo) {
    return [obrazek, slowo](Pedzel& d, QSizeF rozmiar) {
        obrazek(d, rozmiar);
        d.napis(QRectF(0, 39, rozmiar.width(), 15), slowo, 14, Napis);
    };
}

void okno(Pedzel& d, QRectF r, QColor pasek, QColor tlo) {
    const QColor obrys(28, 38, 72);
    QPainterPath calosc = prostokat(r.x(), r.y(), r.width(), r.height());
    d.wypelnij(calosc, tlo);
    d.cien(prostokat(r.x(), r.y(), r.width(), 4.5), pasek);
    d.kreska(QPointF(r.left(), r.top() + 4.5), QPointF(r.right(), r.top() + 4.5), obrys, 1);
    d.obrys(calosc, obrys, 1.3, Qt::SquareCap);
    // The close box of the title bar.
    d.cien(prostokat(r.right() - 4, r.top() + 1.2, 2.6, 2.2), QColor(255, 255, 255));
}

void dwa_okna(Pedzel& d, QSizeF) {
    okno(d, QRectF(9.5, 4.5, 20, 14), QColor(130, 156, 204), QColor(226, 232, 242));
    okno(d, QRectF(17.5, 10.5, 20, 14), QColor(34, 82, 196), QColor(255, 255, 255));
}

void znak_zapytania(Pedzel& d, QSizeF rozmiar) {
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(25);
    f.setBold(true);
    QPainterPath path;
    path.addText(0, 0, f, QStringLiteral("?"));
    const QRectF r = path.boundingRect();
    path.translate(std::round(rozmiar.width() / 2 - r.center().x()),
                   std::round(rozmiar.height() / 2 - r.center().y()));
    d.wypelnij(path, QColor(222, 28, 28), true);
    d.obrys(path, QColor(110, 0, 0), 1.1);
}

void ptaszek(Pedzel& d, QSizeF) {
    QPainterPath path(QPointF(6.5, 12.5));
    path.lineTo(11.5, 17.5);
    path.lineTo(21, 6.5);
    d.obrys(path, QColor(12, 84, 20), 5.5);
    if (!d.szary)
        d.obrys(path, QColor(40, 184, 52), 3);
}

// A sheet with a folded top-right corner and a few lines of text.
void kartka(Pedzel& d, QRectF r, int linie) {
    const qreal zagiecie = 3.5;
    QPainterPath path(r.topLeft());
    path.lineTo(r.right() - zagiecie, r.top());
    path.lineTo(r.right(), r.top() + zagiecie);
    path.lineTo(r.bottomRight());
    path.lineTo(r.bottomLeft());
    path.closeSubpath();
    d.wypelnij(path, QColor(255, 255, 255));
    QPainterPath rog(QPointF(r.right() - zagiecie, r.top()));
    rog.lineTo(r.right() - zagiecie, r.top() + zagiecie);
    rog.lineTo(r.right(), r.top() + zagiecie);
    d.cien(rog, QColor(200, 206, 220));
    d.obrys(rog, QColor(60, 64, 90), 1);
    d.obrys(path, QColor(60, 64, 90), 1.2);
    for (int i = 0; i < linie; ++i) {
        const qreal y = r.top() + 5.5 + 2.5 * i;
        d.kreska(QPointF(r.left() + 2, y), QPointF(r.right() - 2 - (i % 2) * 2, y), QColor(96, 120, 180), 1);
    }
}

void dwie_kartki(Pedzel& d, QSizeF) {
    kartka(d, QRectF(5.5, 3.5, 11, 13), 3);
    kartka(d, QRectF(10.5, 7.5, 11, 13), 3);
}

void podkladka(Pedzel& d, QSizeF) {
    QPainterPath deska = prostokat(6.5, 4.5, 14, 16.5, 1.5);
    QLinearGradient drewno(0, 4, 0, 21);
    drewno.setColorAt(0, QColor(206, 146, 74));
    drewno.setColorAt(1, QColor(160, 100, 40));
    d.wypelnij(deska, drewno);
    d.obrys(deska, QColor(86, 50, 16), 1.2);
    kartka(d, QRectF(8.5, 7.5, 10, 11.5), 3);
    QPainterPath klips = prostokat(10.5, 2.5, 6, 4, 1);
    d.wypelnij(klips, QColor(176, 180, 192));
    d.obrys(klips, QColor(60, 62, 74), 1.1);
}

struct Pasek {
    const char* nazwa;
    QSize komorka;
    qreal promien;
    Symbol symbol;
};

} // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTextStream err(stderr);
    if (argc != 2) {
        err << "usage: pelmora_rysuj_glyphy DIR\n";
        return 2;
    }
    const QDir katalog(QString::fromLocal8Bit(argv[1]));
    const Pasek paski[] = {
        {"pobieraj", {60, 58}, 8, nad_slowem(pipeta, QStringLiteral("shift"))},
        {"zoom", {60, 58}, 8, nad_slowem(lupa, QStringLiteral("ctrl"))},
        {"pineska", {47, 29}, 6, dwa_okna},
        {"pomoc", {47, 29}, 6, znak_zapytania},
        {"ok", {27, 24}, 4.5, ptaszek},
        {"kopiuj", {27, 24}, 4.5, dwie_kartki},
        {"wklej", {27, 24}, 4.5, podkladka},
    };
    for (const Pasek& p : paski) {
        const QImage obraz = rysuj_pasek(p.komorka, p.promien, p.symbol);
        // The button takes the bottom-left pixel as the transparent colour.
        if (obraz.pixelColor(0, obraz.height() - 1) != Tlo) {
            err << p.nazwa << ": the bottom-left pixel is not the background\n";
            return 1;
        }
        const QString plik = katalog.filePath(QLatin1String(p.nazwa) + QLatin1String(".png"));
        if (!obraz.save(plik)) {
            err << "cannot write " << plik << "\n";
            return 1;
        }
    }
    return 0;
}
