// The pointer as the window's own events report it: unknown until an event, on a control or
// elsewhere after moves and crossings, unknown again while a modal window holds the events back.
#include "controls/slad_wskaznika.h"
#include <QDialog>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QTest>
#include <QWidget>
#include <QWindow>

class TstSladWskaznika : public QObject {
    Q_OBJECT
private slots:
    void followsTheWindowsEvents();
    void modalWindowMakesItUnknown();

private:
    struct Okno {
        QWidget okno;
        QWidget* kontrolka = new QWidget(&okno);
        Okno() {
            okno.setGeometry(50, 50, 300, 200);
            kontrolka->setGeometry(100, 40, 80, 60);
        }
    };
    static void wyslij(QWidget& okno, QEvent::Type typ, QPointF p) {
        QWindow* w = okno.windowHandle();
        if (typ == QEvent::Enter) {
            QEnterEvent e(p, p, okno.mapToGlobal(p));
            QCoreApplication::sendEvent(w, &e);
        } else if (typ == QEvent::Leave) {
            QEvent e(QEvent::Leave);
            QCoreApplication::sendEvent(w, &e);
        } else {
            const Qt::MouseButtons przyciski = typ == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
            QMouseEvent e(typ, p, okno.mapToGlobal(p), Qt::LeftButton, przyciski, Qt::NoModifier);
            QCoreApplication::sendEvent(w, &e);
        }
    }
};

void TstSladWskaznika::followsTheWindowsEvents() {
    Okno o;
    SladWskaznika slad(&o.okno);
    const QWidget* k = o.kontrolka;
    QVERIFY(slad.mozeBycNad(k)); // no event yet
    o.okno.show();
    QVERIFY(QTest::qWaitForWindowExposed(&o.okno));

    struct Krok {
        QEvent::Type typ;
        QPointF gdzie; // in the window
        bool mozeByc;
    };
    const Krok kroki[] = {
        {QEvent::Enter, {120, 50}, true},            // crossing in onto the control
        {QEvent::MouseMove, {10, 10}, false},        // moved elsewhere in the window
        {QEvent::MouseMove, {179.4, 99.6}, true},    // its last pixel, a fractional position
        {QEvent::MouseMove, {182, 50}, false},       // two pixels past its right edge
        {QEvent::Leave, {}, false},                  // off the window
        {QEvent::MouseButtonPress, {130, 60}, true}, // a press says where, too
        {QEvent::MouseMove, {400, 60}, false},       // dragged off the window, button held
        {QEvent::MouseButtonRelease, {150, 70}, true},
    };
    for (const Krok& krok : kroki) {
        wyslij(o.okno, krok.typ, krok.gdzie);
        QVERIFY2(slad.mozeBycNad(k) == krok.mozeByc, qPrintable(QStringLiteral("after event %1 at %2,%3")
                                                                    .arg(int(krok.typ))
                                                                    .arg(krok.gdzie.x())
                                                                    .arg(krok.gdzie.y())));
    }

    // Another window's events say nothing of this one.
    QWidget inne;
    inne.setGeometry(400, 300, 100, 100);
    inne.show();
    QVERIFY(QTest::qWaitForWindowExposed(&inne));
    wyslij(inne, QEvent::Leave, {});
    QVERIFY(slad.mozeBycNad(k));
}

void TstSladWskaznika::modalWindowMakesItUnknown() {
    Okno o;
    SladWskaznika slad(&o.okno);
    o.okno.show();
    QVERIFY(QTest::qWaitForWindowExposed(&o.okno));
    wyslij(o.okno, QEvent::Leave, {});
    QVERIFY(!slad.mozeBycNad(o.kontrolka));
    // A modal dialog keeps the window's events from it; then only the server can tell.
    QDialog dialog(&o.okno);
    dialog.setModal(true);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QVERIFY(slad.mozeBycNad(o.kontrolka));
    dialog.hide();
    QVERIFY(!slad.mozeBycNad(o.kontrolka));
}

QTEST_MAIN(TstSladWskaznika)
#include "tst_slad_wskaznika.moc"
