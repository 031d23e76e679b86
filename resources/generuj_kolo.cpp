// Draws the about window's colour wheel and the application icon, and checks the committed copies.
//   pelmora_generuj_kolo zapisz DIR    writes DIR/kolo64.png and DIR/ikona/<size>.png
//   pelmora_generuj_kolo sprawdz DIR   exits 1 when a file in DIR differs from what it would write
#include <QColor>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTextStream>
#include <cmath>
#include <numbers>

namespace {

constexpr int rozmiary_ikony[] = {16, 22, 24, 32, 48, 64, 128, 256};

// A hue circle: red at the top, hues round clockwise, white in the middle, full saturation at the
// edge, and a darker rim of the same hues. Edges are smoothed by 4x4 supersampling.
QImage rysuj_kolo(int size) {
    QImage img(size, size, QImage::Format_ARGB32);
    const double srodek = size / 2.0;
    const double promien = srodek - 0.5;
    const double obwodka = std::max(1.5, size / 21.0);
    constexpr int n = 4;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            double r = 0, g = 0, b = 0, a = 0;
            for (int sy = 0; sy < n; ++sy) {
                for (int sx = 0; sx < n; ++sx) {
                    const double px = x + (sx + 0.5) / n - srodek;
                    const double py = y + (sy + 0.5) / n - srodek;
                    const double d = std::hypot(px, py);
                    if (d > promien)
                        continue;
                    double odcien = std::atan2(px, -py) / (2 * std::numbers::pi);
                    if (odcien < 0)
                        odcien += 1;
                    const bool rant = d > promien - obwodka;
                    const double nasycenie = rant ? 1.0 : d / (promien - obwodka);
                    const QColor c = QColor::fromHsvF(float(std::min(odcien, 0.9999)), float(nasycenie),
                                                      rant ? 0.62f : 1.0f);
                    r += c.redF();
                    g += c.greenF();
                    b += c.blueF();
                    a += 1;
                }
            }
            if (a == 0) {
                img.setPixel(x, y, 0);
                continue;
            }
            auto kanal = [](double v) { return int(std::lround(v * 255)); };
            img.setPixel(x, y, qRgba(kanal(r / a), kanal(g / a), kanal(b / a), kanal(a / (n * n))));
        }
    }
    return img;
}

// The icon: the wheel with a picked-colour marker where there is room for one.
QImage rysuj_ikone(int size) {
    QImage img = rysuj_kolo(size);
    if (size < 32)
        return img;
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const double r = size * 0.12;
    const QPointF srodek(size * 0.5 + size * 0.2, size * 0.5 + size * 0.16);
    p.setPen(QPen(Qt::black, std::max(1.0, size / 40.0)));
    p.setBrush(QColor::fromHsvF(0.36f, 0.75f, 1.0f));
    p.drawEllipse(srodek, r, r);
    p.setPen(QPen(Qt::white, std::max(1.0, size / 64.0)));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(srodek, r - size / 40.0, r - size / 40.0);
    return img;
}

struct Obraz {
    QString plik;
    QImage obraz;
};

QList<Obraz> obrazy() {
    QList<Obraz> lista{{QStringLiteral("kolo64.png"), rysuj_kolo(64)}};
    for (int s : rozmiary_ikony)
        lista.append({QStringLiteral("ikona/%1.png").arg(s), rysuj_ikone(s)});
    return lista;
}

} // namespace

int main(int argc, char* argv[]) {
    QTextStream err(stderr);
    const QString tryb = argc == 3 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (tryb != QLatin1String("zapisz") && tryb != QLatin1String("sprawdz")) {
        err << "usage: " << argv[0] << " zapisz|sprawdz DIR\n";
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[2]));
    int bledy = 0;
    for (const Obraz& o : obrazy()) {
        const QString sciezka = dir.filePath(o.plik);
        if (tryb == QLatin1String("zapisz")) {
            dir.mkpath(QFileInfo(sciezka).path());
            if (!o.obraz.save(sciezka, "PNG")) {
                err << "cannot write " << sciezka << "\n";
                ++bledy;
            }
        } else if (QImage(sciezka).convertToFormat(QImage::Format_ARGB32) != o.obraz) {
            err << sciezka << " differs from the drawing; rebuild it with the kolo_obrazki target\n";
            ++bledy;
        }
    }
    return bledy == 0 ? 0 : 1;
}
