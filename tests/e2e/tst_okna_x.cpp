// Reading only X windows, as on a Wayland desktop through XWayland, whose root shows nothing of
// the desktop: the pointer counts only over a window, and pixels come from the window itself.
#include "program_pod_x.h"
#include "screen/x11/ekran_x11.h"
#include <QApplication>
#include <QPainter>
#include <QWidget>

namespace {
// A window whose pixel (x, y) is x, y, 0x5A.
class Wzor : public QWidget {
public:
    Wzor() { setWindowFlags(Qt::Window | Qt::FramelessWindowHint); }

protected:
    void paintEvent(QPaintEvent*) override {
        QImage obraz(size(), QImage::Format_RGB32);
        for (int y = 0; y < obraz.height(); ++y)
            for (int x = 0; x < obraz.width(); ++x)
                obraz.setPixel(x, y, qRgb(x, y, 0x5A));
        QPainter(this).drawImage(0, 0, obraz);
    }
};
} // namespace

class TstOknaX : public QObject {
    Q_OBJECT
private slots:
    void onlyXWindowsRead();
};

void TstOknaX::onlyXWindowsRead() {
    Wzor okno;
    okno.setGeometry(300, 200, 200, 150);
    okno.show();
    QVERIFY(QTest::qWaitForWindowExposed(&okno, 20000));
    QTest::qWait(300);
    QString powod;
    auto x = EkranX11::polacz(&powod);
    QVERIFY2(x, qPrintable(powod));
    x->tylkoOknaX();
    const QPoint rog = okno.geometry().topLeft();

    // Over the bare root: no pointer, and nothing read.
    QVERIFY(e2e::xdotool({QStringLiteral("mousemove"), QStringLiteral("50"), QStringLiteral("50")}));
    QCOMPARE(x->pozycjaKursora(), std::nullopt);
    QImage cel(3, 3, QImage::Format_RGB32);
    cel.fill(Qt::green);
    QVERIFY(!x->kopiuj(QPoint(49, 49), 3, 3, cel));
    QCOMPARE(cel.pixel(1, 1), QColor(Qt::green).rgb());

    // Over the window: its own pixels, wherever it lies on the screen.
    const QPoint p = rog + QPoint(40, 30);
    QVERIFY(e2e::xdotool({QStringLiteral("mousemove"), QString::number(p.x()), QString::number(p.y())}));
    QCOMPARE(x->pozycjaKursora(), std::optional<QPoint>(p));
    QTRY_VERIFY(x->kopiuj(p - QPoint(1, 1), 3, 3, cel) && cel.pixel(1, 1) == qRgb(40, 30, 0x5A));
    QCOMPARE(cel.pixel(0, 0), qRgb(39, 29, 0x5A));

    // A square reaching past the window's corner: the window's part, black beyond it.
    const QPoint kat = rog + QPoint(1, 1);
    QVERIFY(e2e::xdotool({QStringLiteral("mousemove"), QString::number(kat.x()), QString::number(kat.y())}));
    QVERIFY(x->kopiuj(kat - QPoint(2, 2), 3, 3, cel));
    QCOMPARE(cel.pixel(2, 2), qRgb(1, 1, 0x5A));
    QCOMPARE(cel.pixel(0, 0), qRgb(0, 0, 0));
}

QTEST_MAIN(TstOknaX)
#include "tst_okna_x.moc"
