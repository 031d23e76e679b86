// Reading the X screen: the pointer, rectangles on and off the screen, shared memory and plain
// GetImage, an X server that cannot be reached, reading ahead, and which window lies under the
// pointer.
#include "obraz_pulpitu.h"
#include "program_pod_x.h"
#include <QApplication>

class TstEkranX11 : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void pointer_data();
    void pointer();
    void copy_data();
    void copy();
    void unreachableServer_data();
    void unreachableServer();
    void readAhead();
    void readAroundPointer();
    void windowUnderPointer();

private:
    e2e::ObrazPulpitu obraz;
    QSize ekran;
};

void TstEkranX11::initTestCase() {
    QString powod;
    auto x = EkranX11::polacz(&powod);
    QVERIFY2(x, qPrintable(powod));
    // Xvfb as the test command starts it offers MIT-SHM.
    QCOMPARE(x->odczyt(), EkranX11::Odczyt::Shm);
    const QString blad = obraz.pokaz(*x);
    QVERIFY2(blad.isEmpty(), qPrintable(blad));
    ekran = obraz.rozmiar();
    QCOMPARE(x->obszar(), QRect(QPoint(0, 0), ekran));
}

void TstEkranX11::pointer_data() {
    QTest::addColumn<QPoint>("punkt");
    QTest::newRow("top left corner") << QPoint(0, 0);
    QTest::newRow("inside") << QPoint(333, 222);
    QTest::newRow("bottom right corner") << QPoint(-1, -1); // counted from the far edges
}

void TstEkranX11::pointer() {
    QFETCH(QPoint, punkt);
    if (punkt.x() < 0)
        punkt = QPoint(ekran.width() - 1, ekran.height() - 1);
    QString powod;
    auto x = EkranX11::polacz(&powod);
    QVERIFY(x);
    QVERIFY(
        e2e::xdotool({QStringLiteral("mousemove"), QString::number(punkt.x()), QString::number(punkt.y())}));
    QCOMPARE(x->pozycjaKursora(), std::optional<QPoint>(punkt));
}

void TstEkranX11::copy_data() {
    QTest::addColumn<bool>("shm");
    QTest::addColumn<QPoint>("srodek"); // negative coordinates count back from the far edges
    QTest::addColumn<QSize>("rozmiar");
    for (const bool shm : {true, false}) {
        const char* droga = shm ? "shared memory" : "GetImage";
        QTest::addRow("%s: one pixel", droga) << shm << QPoint(17, 300) << QSize(1, 1);
        QTest::addRow("%s: inside", droga) << shm << QPoint(400, 350) << QSize(301, 301);
        QTest::addRow("%s: top left corner", droga) << shm << QPoint(0, 0) << QSize(301, 301);
        QTest::addRow("%s: top right corner", droga) << shm << QPoint(-1, 0) << QSize(27, 27);
        QTest::addRow("%s: bottom left corner", droga) << shm << QPoint(0, -1) << QSize(30, 30);
        QTest::addRow("%s: bottom right corner", droga) << shm << QPoint(-1, -1) << QSize(301, 301);
        QTest::addRow("%s: wholly off the screen", droga) << shm << QPoint(-5000, 100) << QSize(50, 50);
        QTest::addRow("%s: larger than the buffer first taken", droga)
            << shm << QPoint(500, 450) << QSize(700, 700);
    }
}

void TstEkranX11::copy() {
    QFETCH(bool, shm);
    QFETCH(QPoint, srodek);
    QFETCH(QSize, rozmiar);
    if (srodek.x() < 0)
        srodek.rx() += ekran.width();
    if (srodek.y() < 0)
        srodek.ry() += ekran.height();
    const QRect prostokat(srodek - QPoint(rozmiar.width() / 2, rozmiar.height() / 2), rozmiar);
    QString powod;
    auto x = EkranX11::polacz(&powod, shm);
    QVERIFY(x);
    QCOMPARE(x->odczyt(), shm ? EkranX11::Odczyt::Shm : EkranX11::Odczyt::GetImage);
    const QRgb znak = qRgb(1, 2, 3); // what the copy must overwrite, off the screen with black
    QImage cel(prostokat.size(), QImage::Format_RGB32);
    cel.fill(znak);
    QVERIFY(x->kopiuj(prostokat.topLeft(), prostokat.width(), prostokat.height(), cel));
    const QRect naEkranie(QPoint(0, 0), ekran);
    for (int y = 0; y < cel.height(); ++y)
        for (int x2 = 0; x2 < cel.width(); ++x2) {
            const QPoint s = prostokat.topLeft() + QPoint(x2, y);
            const QRgb oczekiwany = naEkranie.contains(s) ? e2e::obraz_w(s.x(), s.y()) : qRgb(0, 0, 0);
            // The fourth byte too: opaque, as Qt expects of Format_RGB32.
            const QRgb jest = reinterpret_cast<const QRgb*>(cel.constScanLine(y))[x2];
            if (jest != oczekiwany)
                QFAIL(qPrintable(QStringLiteral("screen pixel %1, %2: %3 instead of %4")
                                     .arg(s.x())
                                     .arg(s.y())
                                     .arg(jest, 8, 16)
                                     .arg(oczekiwany, 8, 16)));
        }
}

void TstEkranX11::unreachableServer_data() {
    QTest::addColumn<QByteArray>("display");
    QTest::addColumn<QString>("powod");
    QTest::newRow("no DISPLAY") << QByteArray() << "DISPLAY is not set";
    QTest::newRow("no server at the display")
        << QByteArray(":97531") << "cannot connect to the X display \":97531\"";
}

void TstEkranX11::unreachableServer() {
    QFETCH(QByteArray, display);
    QFETCH(QString, powod);
    const QByteArray byl = qgetenv("DISPLAY");
    if (display.isEmpty())
        qunsetenv("DISPLAY");
    else
        qputenv("DISPLAY", display);
    QString jest;
    auto x = EkranX11::polacz(&jest);
    qputenv("DISPLAY", byl);
    QVERIFY(!x);
    QVERIFY2(jest.startsWith(powod), qPrintable(jest));
}

namespace {
// Where `cel` differs from the picture (black where the screen ends); empty when nowhere.
QString roznica(const QImage& cel, QPoint rog, QSize ekran) {
    for (int y = 0; y < cel.height(); ++y)
        for (int x = 0; x < cel.width(); ++x) {
            const QPoint s = rog + QPoint(x, y);
            const QRgb oczekiwany =
                QRect(QPoint(0, 0), ekran).contains(s) ? e2e::obraz_w(s.x(), s.y()) : qRgb(0, 0, 0);
            if (cel.pixel(x, y) != oczekiwany)
                return QStringLiteral("screen pixel %1, %2").arg(s.x()).arg(s.y());
        }
    return {};
}
} // namespace

void TstEkranX11::readAhead() {
    QString powod;
    auto x = EkranX11::polacz(&powod);
    QVERIFY(x);
    x->ustawWaznoscZawczasu(std::chrono::seconds(60)); // a slow machine must not expire it
    const QRgb znak = qRgb(1, 2, 3);
    const auto kopia = [&](QPoint rog, QSize rozmiar) {
        QImage cel(rozmiar, QImage::Format_RGB32);
        cel.fill(znak);
        if (!x->kopiuj(rog, rozmiar.width(), rozmiar.height(), cel))
            return QStringLiteral("the copy failed");
        return roznica(cel, rog, ekran);
    };

    // The pixel and the square around it, from one read.
    x->wczytajZawczasu(QPoint(100, 90), 301, 301);
    const int poRead = x->liczbaOdczytow();
    QCOMPARE(kopia(QPoint(250, 240), QSize(1, 1)), QString());
    QCOMPARE(kopia(QPoint(100, 90), QSize(301, 301)), QString());
    QCOMPARE(x->liczbaOdczytow(), poRead);
    // A copy reaching outside it reads, and the read ahead is spent.
    QCOMPARE(kopia(QPoint(95, 90), QSize(10, 10)), QString());
    QCOMPARE(x->liczbaOdczytow(), poRead + 1);
    QCOMPARE(kopia(QPoint(250, 240), QSize(1, 1)), QString());
    QCOMPARE(x->liczbaOdczytow(), poRead + 2);

    // At a corner only the part on the screen is read; the rest of the copy is black.
    x->wczytajZawczasu(QPoint(-150, -150), 301, 301);
    const int rog = x->liczbaOdczytow();
    QCOMPARE(kopia(QPoint(-150, -150), QSize(301, 301)), QString());
    QCOMPARE(kopia(QPoint(0, 0), QSize(1, 1)), QString());
    QCOMPARE(x->liczbaOdczytow(), rog);

    // Expired, it serves nothing.
    x->ustawWaznoscZawczasu(std::chrono::microseconds(0));
    x->wczytajZawczasu(QPoint(100, 90), 301, 301);
    const int wygasly = x->liczbaOdczytow();
    QCOMPARE(kopia(QPoint(250, 240), QSize(1, 1)), QString());
    QCOMPARE(x->liczbaOdczytow(), wygasly + 1);
}

void TstEkranX11::readAroundPointer() {
    QString powod;
    auto x = EkranX11::polacz(&powod);
    QVERIFY(x);
    x->ustawWaznoscZawczasu(std::chrono::seconds(60));
    const auto wskaz = [](QPoint p) {
        return e2e::xdotool({QStringLiteral("mousemove"), QString::number(p.x()), QString::number(p.y())});
    };
    const QRect kwadrat(-13, -13, 27, 27); // around the pointer
    // The square around the pointer and the pixel under it, as the screen shows them, with no
    // read of their own.
    const auto sprawdz = [&](QPoint kursor) {
        const int odczyty = x->liczbaOdczytow();
        if (x->pozycjaKursora() != kursor)
            return QStringLiteral("the pointer is not where it was moved to");
        for (const QRect r : {kwadrat.translated(kursor), QRect(kursor, QSize(1, 1))}) {
            QImage cel(r.size(), QImage::Format_RGB32);
            cel.fill(qRgb(1, 2, 3));
            if (!x->kopiuj(r.topLeft(), r.width(), r.height(), cel))
                return QStringLiteral("the copy failed");
            if (const QString d = roznica(cel, r.topLeft(), ekran); !d.isEmpty())
                return d;
        }
        return x->liczbaOdczytow() == odczyty ? QString() : QStringLiteral("a copy read the screen again");
    };

    QVERIFY(wskaz(QPoint(400, 300)));
    x->wczytajWokolKursora(kwadrat); // the pointer not seen before: read, then the square
    QCOMPARE(sprawdz(QPoint(400, 300)), QString());

    // Moved less than the margin: one read, asked for with the pointer.
    QVERIFY(wskaz(QPoint(420, 290)));
    int odczyty = x->liczbaOdczytow();
    x->wczytajWokolKursora(kwadrat);
    QCOMPARE(x->liczbaOdczytow(), odczyty + 1);
    QCOMPARE(sprawdz(QPoint(420, 290)), QString());

    // Moved further: the guess is read in vain and the square again.
    QVERIFY(wskaz(QPoint(520, 390)));
    odczyty = x->liczbaOdczytow();
    x->wczytajWokolKursora(kwadrat);
    QCOMPARE(x->liczbaOdczytow(), odczyty + 2);
    QCOMPARE(sprawdz(QPoint(520, 390)), QString());

    // Moved as far, but near where the caller guessed (from its window's events): one read.
    QVERIFY(wskaz(QPoint(300, 200)));
    odczyty = x->liczbaOdczytow();
    x->wczytajWokolKursora(kwadrat, QPoint(305, 196));
    QCOMPARE(x->liczbaOdczytow(), odczyty + 1);
    QCOMPARE(sprawdz(QPoint(300, 200)), QString());

    // A wrong guess costs the second read only; the square is the pointer's.
    QVERIFY(wskaz(QPoint(150, 120)));
    odczyty = x->liczbaOdczytow();
    x->wczytajWokolKursora(kwadrat, QPoint(600, 500));
    QCOMPARE(x->liczbaOdczytow(), odczyty + 2);
    QCOMPARE(sprawdz(QPoint(150, 120)), QString());

    // In a corner the square reaches off the screen; that part comes out black.
    QVERIFY(wskaz(QPoint(0, 0)));
    x->wczytajWokolKursora(kwadrat);
    QVERIFY(wskaz(QPoint(3, 2)));
    x->wczytajWokolKursora(kwadrat);
    QCOMPARE(sprawdz(QPoint(3, 2)), QString());
}

void TstEkranX11::windowUnderPointer() {
    QString powod;
    auto x = EkranX11::polacz(&powod);
    QVERIFY(x);
    const auto wskaz = [](QPoint p) {
        return e2e::xdotool({QStringLiteral("mousemove"), QString::number(p.x()), QString::number(p.y())});
    };
    QWidget a;
    a.setGeometry(100, 120, 300, 200);
    QWidget nieutworzone; // never shown: no window on the server
    QVERIFY(!x->kursorNadOknem(nieutworzone.windowHandle()));
    a.show();
    QVERIFY(QTest::qWaitForWindowExposed(&a));
    QVERIFY(wskaz(a.geometry().center()));
    // The window manager frames the window after mapping it; the answer follows the frame.
    QTRY_VERIFY(x->kursorNadOknem(a.windowHandle()));

    QWidget b;
    b.setGeometry(300, 200, 300, 200);
    b.show();
    QVERIFY(QTest::qWaitForWindowExposed(&b));
    QVERIFY(wskaz(QPoint(350, 250))); // on both, b above
    QTRY_VERIFY(x->kursorNadOknem(b.windowHandle()));
    QVERIFY(!x->kursorNadOknem(a.windowHandle()));
    QVERIFY(wskaz(QPoint(150, 150))); // on a alone
    QTRY_VERIFY(x->kursorNadOknem(a.windowHandle()));
    QVERIFY(!x->kursorNadOknem(b.windowHandle()));

    // Shown again, a window gets a new frame from the window manager.
    a.hide();
    QTRY_VERIFY(!x->kursorNadOknem(a.windowHandle()));
    a.show();
    QVERIFY(QTest::qWaitForWindowExposed(&a));
    QTRY_VERIFY(x->kursorNadOknem(a.windowHandle()));

    QVERIFY(wskaz(QPoint(900, 700))); // on neither
    QTRY_VERIFY(!x->kursorNadOknem(a.windowHandle()));
    QVERIFY(!x->kursorNadOknem(b.windowHandle()));
}

int main(int argc, char* argv[]) {
    qunsetenv("QT_SCALE_FACTOR"); // the picture is drawn one device pixel per pixel
    QApplication app(argc, argv);
    TstEkranX11 t;
    return QTest::qExec(&t, argc, argv);
}
#include "tst_ekran_x11.moc"
