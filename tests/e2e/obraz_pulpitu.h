#pragma once
// A known picture over the whole X screen: every pixel a colour of its own, none of them a colour
// the program paints with, so that where a colour shows up tells where it was read.
#include "screen/x11/ekran_x11.h"
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QTest>
#include <QWidget>

namespace e2e {

inline QRgb obraz_w(int x, int y) {
    return qRgb(x & 0xFF, y & 0xFF, 0x11 + 16 * ((x >> 8) & 7) + ((y >> 8) & 7));
}

// Lies under every other window, without a frame, over the whole screen.
class ObrazPulpitu : public QWidget {
public:
    ObrazPulpitu() {
        setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnBottomHint);
        const QRect ekran = QGuiApplication::primaryScreen()->geometry();
        obraz_ = QImage(ekran.size(), QImage::Format_RGB32);
        for (int y = 0; y < obraz_.height(); ++y) {
            auto* linia = reinterpret_cast<QRgb*>(obraz_.scanLine(y));
            for (int x = 0; x < obraz_.width(); ++x)
                linia[x] = obraz_w(x, y);
        }
        setGeometry(ekran);
    }

    // Shows the picture and waits until the screen holds it; empty when it does, else what is wrong.
    QString pokaz(EkranX11& ekran) {
        show();
        if (!QTest::qWaitForWindowExposed(this, 20000)) // slow on a busy machine
            return QStringLiteral("the picture's window was not shown");
        QImage zrzut(obraz_.size(), QImage::Format_RGB32);
        for (int proba = 0; proba < 50; ++proba) {
            QTest::qWait(100);
            if (ekran.kopiuj(QPoint(0, 0), zrzut.width(), zrzut.height(), zrzut) && zrzut == obraz_)
                return {};
        }
        return QStringLiteral("the screen does not show the picture");
    }

    QSize rozmiar() const { return obraz_.size(); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.drawImage(0, 0, obraz_);
    }

private:
    QImage obraz_;
};

} // namespace e2e
