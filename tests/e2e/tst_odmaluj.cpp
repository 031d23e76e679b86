// Immediate repainting: the screen shows what Qt paints of the whole window, at once and after it
// is uncovered, a batch shows only when it ends, controls above a repainted one stay on top, and
// all that one pointer movement or one timer tick repaints shows as one picture.
#include "odmalowanie/aplikacja.h"
#include "odmalowanie/odmaluj.h"
#include "odmalowanie/takty_razem.h"
#include "screen/x11/ekran_x11.h"
#include <QApplication>
#include <QBackingStore>
#include <QPainter>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <xcb/xcb.h>

namespace {

// A box in one colour with a line of text, counting its paints. The text and the line take the
// painter's own pen and font, as a painter opened on the box starts with them.
class Pole : public QWidget {
public:
    using QWidget::QWidget;
    QColor kolor = Qt::red;
    int malowania = 0;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        rysuj(p);
    }
    void rysuj(QPainter& p) {
        ++malowania;
        p.fillRect(rect(), kolor);
        p.drawText(rect(), Qt::AlignCenter, kolor.name());
        p.drawLine(-50, height() / 2, width() + 50, height() / 2); // past its edges, which must hold it
    }
};

// Lit while the pointer is over it, and repainted for every move over it, as the title bars are.
class Podswietlane : public Pole {
public:
    explicit Podswietlane(QWidget* rodzic) : Pole(rodzic) {
        setMouseTracking(true);
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void enterEvent(QEnterEvent*) override {
        kolor = Qt::yellow;
        odmaluj_teraz({this});
    }
    void leaveEvent(QEvent*) override {
        kolor = Qt::red;
        odmaluj_teraz({this});
    }
    void mouseMoveEvent(QMouseEvent*) override { odmaluj_teraz({this}); }
};

} // namespace

class TstOdmaluj : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void screenShowsWhatQtPaints();
    void backBufferKeepsUp();
    void batchShowsWhenItEnds();
    void controlAboveStaysOnTop();
    void pointerMoveShowsOnePicture();
    void tickShowsOnePicture();

private:
    // A grey box over part of a, shown on the screen; nothing if it does not show.
    Pole* poleNadA();
    // Covers the window with another and takes it away, so that the window is exposed.
    void zaslonIOdslon();
    // What the screen shows of the window, once everything sent on Qt's connection is on it.
    QImage naEkranie();
    // Qt's own rendering of the window, painted afresh.
    QImage wzor() { return okno->grab().toImage().convertToFormat(QImage::Format_RGB32); }

    std::unique_ptr<EkranX11> x;
    QWidget* okno = nullptr;
    Pole* a = nullptr;
    Pole* b = nullptr;
    Pole* d = nullptr;
};

void TstOdmaluj::init() {
    QString powod;
    x = EkranX11::polacz(&powod);
    QVERIFY2(x, qPrintable(powod));
    okno = new QWidget;
    okno->setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    okno->setGeometry(100, 100, 240, 160);
    okno->setAutoFillBackground(true);
    QPalette paleta(QColor(0x40, 0x90, 0x40));
    paleta.setColor(QPalette::WindowText, QColor(0xF0, 0xF0, 0x80));
    okno->setPalette(paleta);
    okno->setFont(QFont(QStringLiteral("DejaVu Serif"), 13, QFont::Bold));
    // a and d cover all their pixels and say so; b is painted with the window beneath it.
    a = new Pole(okno);
    a->setGeometry(10, 10, 100, 60);
    a->setAttribute(Qt::WA_OpaquePaintEvent);
    b = new Pole(okno);
    b->setGeometry(120, 30, 100, 100);
    d = new Pole(okno);
    d->setGeometry(10, 90, 100, 60);
    d->setAttribute(Qt::WA_OpaquePaintEvent);
    okno->show();
    QVERIFY(QTest::qWaitForWindowExposed(okno, 20000));
    // Qt's first paint on the screen.
    QTRY_COMPARE_WITH_TIMEOUT(naEkranie(), wzor(), 10000);
}

void TstOdmaluj::cleanup() {
    delete okno;
    okno = nullptr;
    x.reset();
}

namespace {
// A round trip on Qt's connection: everything sent on it before has been done by the server.
void zsynchronizuj_qt() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* qt = x11 ? x11->connection() : nullptr;
    if (qt)
        std::free(xcb_get_input_focus_reply(qt, xcb_get_input_focus(qt), nullptr));
}
} // namespace

QImage TstOdmaluj::naEkranie() {
    zsynchronizuj_qt();
    QImage obraz(okno->size(), QImage::Format_RGB32);
    if (!x->kopiuj(okno->mapToGlobal(QPoint(0, 0)), obraz.width(), obraz.height(), obraz))
        return {};
    return obraz;
}

void TstOdmaluj::screenShowsWhatQtPaints() {
    const int pokazania = Odmalowania::aplikacji().obrazy();
    const int malowaniaA = a->malowania;
    const int malowaniaB = b->malowania;
    a->kolor = QColor(0x20, 0x40, 0xC0);
    odmaluj_teraz({a});
    QCOMPARE(Odmalowania::aplikacji().obrazy(), pokazania + 1);
    // Only the repainted box was painted, once, and Qt paints nothing more of its own afterwards.
    QTest::qWait(50);
    QCOMPARE(a->malowania, malowaniaA + 1);
    QCOMPARE(b->malowania, malowaniaB);
    QCOMPARE(naEkranie(), wzor());

    // Again at once, and beside it: each picture shows, in the order painted.
    a->kolor = QColor(0xF0, 0xE0, 0x10);
    odmaluj_teraz({a});
    d->kolor = QColor(0x90, 0x60, 0x30);
    odmaluj_teraz({d});
    a->kolor = QColor(0x60, 0x90, 0x30);
    odmaluj_teraz({a});
    QCOMPARE(Odmalowania::aplikacji().obrazy(), pokazania + 4);
    QCOMPARE(naEkranie(), wzor());
}

void TstOdmaluj::backBufferKeepsUp() {
    a->kolor = QColor(0x99, 0x10, 0x88);
    b->kolor = QColor(0x10, 0x99, 0x88);
    d->kolor = QColor(0x88, 0x99, 0x10);
    odmaluj_teraz({a, b, d});
    const QImage po = wzor();
    QCOMPARE(naEkranie(), po);

    // Qt shows its back buffer where a window lay over ours, which must not bring the old
    // colours back.
    zaslonIOdslon();
    QTRY_COMPARE_WITH_TIMEOUT(naEkranie(), po, 5000);

    // Qt repaints another control of the window from its back buffer's neighbourhood, and moves
    // one: the screen keeps up with both.
    a->kolor = QColor(0x20, 0xA0, 0xA0);
    odmaluj_teraz({a});
    d->kolor = QColor(0xA0, 0x20, 0xA0);
    d->update();
    a->move(a->x(), a->y() + 12);
    QTRY_COMPARE_WITH_TIMEOUT(naEkranie(), wzor(), 5000);
}

Pole* TstOdmaluj::poleNadA() {
    auto* c = new Pole(okno);
    c->kolor = QColor(0x70, 0x70, 0x70);
    c->setGeometry(60, 40, 100, 50);
    c->show();
    return QTest::qWaitFor([&] { return naEkranie() == wzor(); }, 5000) ? c : nullptr;
}

void TstOdmaluj::zaslonIOdslon() {
    const QImage przed = naEkranie();
    QWidget zaslona(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint);
    zaslona.setGeometry(okno->geometry());
    zaslona.setPalette(QPalette(Qt::black));
    zaslona.setAutoFillBackground(true);
    zaslona.show();
    QVERIFY(QTest::qWaitForWindowExposed(&zaslona));
    QTRY_VERIFY_WITH_TIMEOUT(naEkranie() != przed, 5000);
    zaslona.hide();
    // The server has asked our window to repaint once Qt's connection has a reply.
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    QVERIFY(x11);
    xcb_connection_t* qt = x11->connection();
    std::free(xcb_get_input_focus_reply(qt, xcb_get_input_focus(qt), nullptr));
}

void TstOdmaluj::batchShowsWhenItEnds() {
    const QImage przed = naEkranie();
    {
        const JednoOdmalowanie razem;
        a->kolor = Qt::white;
        odmaluj_teraz({a});
        b->kolor = Qt::black;
        odmaluj_teraz({b});
        QCOMPARE(naEkranie(), przed);
    }
    QCOMPARE(naEkranie(), wzor());
}

void TstOdmaluj::controlAboveStaysOnTop() {
    // c lies over part of a; repainting a must not paint over c.
    Pole* c = poleNadA();
    QVERIFY(c);
    a->kolor = QColor(0xC0, 0x50, 0x20);
    odmaluj_teraz({a});
    QCOMPARE(naEkranie(), wzor());
}

void TstOdmaluj::pointerMoveShowsOnePicture() {
    // Moving from one control onto another: a leave, an enter and a move, three repaints asked
    // for, two controls painted once each, one picture shown.
    auto* e = new Podswietlane(okno);
    e->setGeometry(120, 134, 40, 20);
    auto* f = new Podswietlane(okno);
    f->setGeometry(160, 134, 40, 20);
    e->show();
    f->show();
    QTest::mouseMove(okno, e->geometry().center());
    QTRY_COMPARE_WITH_TIMEOUT(naEkranie(), wzor(), 5000);
    QCOMPARE(e->kolor, QColor(Qt::yellow));
    const int pokazania = Odmalowania::aplikacji().obrazy();
    const int malowaniaE = e->malowania, malowaniaF = f->malowania;
    QTest::mouseMove(okno, f->geometry().center());
    QTRY_COMPARE(f->kolor, QColor(Qt::yellow));
    QCOMPARE(Odmalowania::aplikacji().obrazy(), pokazania + 1);
    QCOMPARE(e->malowania, malowaniaE + 1);
    QCOMPARE(f->malowania, malowaniaF + 1);
    QCOMPARE(e->kolor, QColor(Qt::red));
    QCOMPARE(f->kolor, QColor(Qt::yellow));
    QCOMPARE(naEkranie(), wzor());
}

void TstOdmaluj::tickShowsOnePicture() {
    // A tick's handler repaints at once and says nothing of batches: the ticks' runner shows all
    // of it as one picture when the handler returns.
    QTimer takt, drugi;
    takt.setInterval(20);
    drugi.setInterval(100000);
    int tiki = 0;
    QImage wTakcie;
    const QImage przed = naEkranie();
    TaktyRazem takty(
        &takt,
        [&] {
            if (tiki++ > 0)
                return;
            a->kolor = QColor(0x10, 0xA0, 0xA0);
            odmaluj_teraz({a});
            b->kolor = QColor(0xA0, 0x10, 0x60);
            odmaluj_teraz({b});
            wTakcie = naEkranie();
        },
        &drugi, [] {}, std::chrono::milliseconds(10));
    const int pokazania = Odmalowania::aplikacji().obrazy();
    takt.start();
    QTRY_VERIFY(tiki > 0);
    takt.stop();
    QCOMPARE(wTakcie, przed);
    QCOMPARE(Odmalowania::aplikacji().obrazy(), pokazania + 1);
    QCOMPARE(naEkranie(), wzor());
}

int main(int argc, char* argv[]) {
    qunsetenv("QT_SCALE_FACTOR"); // the window is compared one device pixel per pixel
    Aplikacja app(argc, argv);
    TstOdmaluj t;
    return QTest::qExec(&t, argc, argv);
}
#include "tst_odmaluj.moc"
