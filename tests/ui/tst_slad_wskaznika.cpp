// The pointer as the window's own events report it: unknown until an event, on a control or
// elsewhere after moves and crossings, unknown again while a modal window holds the events back.
#include "app/slad_wskaznika.h"
#include <QDialog>
#include <QEnterEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QTest>
#include <QWidget>
#include <QWindow>

class TstSladWskaznika : public QObject {
    Q_OBJECT
private slots:
    void followsTheWindowsEvents();
    void modalWindowMakesItUnknown();
    void positionOnlyWhenCertain();

private:
    struct Okno {
        QWidget okno;
        QWidget* kontrolka = new QWidget(&okno);
        Okno() {
            okno.setGeometry(50, 50, 300, 200);
            kontrolka->setGeometry(100, 40, 80, 60);
        }
    };
    static void wyslij(QWidget& okno, QEvent::Type typ, QPointF p,
                       Qt::MouseButtons wcisniete = Qt::NoButton) {
        QWindow* w = okno.windowHandle();
        if (typ == QEvent::Enter) {
            QEnterEvent e(p, p, okno.mapToGlobal(p));
            QCoreApplication::sendEvent(w, &e);
        } else if (typ == QEvent::Leave) {
            QEvent e(QEvent::Leave);
            QCoreApplication::sendEvent(w, &e);
        } else {
            // The buttons held after the event: a press holds its own, a release lets it go.
            const Qt::MouseButtons przyciski = typ == QEvent::MouseButtonPress     ? Qt::LeftButton
                                               : typ == QEvent::MouseButtonRelease ? Qt::NoButton
                                                                                   : wcisniete;
            const Qt::MouseButton przycisk = typ == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
            QMouseEvent e(typ, p, okno.mapToGlobal(p), przycisk, przyciski, Qt::NoModifier);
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
        {QEvent::MouseMove, {400, 60}, false},       // dragged off the window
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

// The position stands in for asking the server, so it is given only while the events must hold it.
void TstSladWskaznika::positionOnlyWhenCertain() {
    Okno o;
    SladWskaznika slad(&o.okno);
    QVERIFY(!slad.pozycja()); // no event yet
    o.okno.show();
    QVERIFY(QTest::qWaitForWindowExposed(&o.okno));
    auto globalnie = [&](QPointF p) { return QPointF(o.okno.mapToGlobal(p)); };

    wyslij(o.okno, QEvent::Enter, {120, 50});
    QCOMPARE(slad.pozycja(), std::optional<QPointF>(globalnie({120, 50})));
    wyslij(o.okno, QEvent::MouseMove, {30.5, 20.25});
    QCOMPARE(slad.pozycja(), std::optional<QPointF>(globalnie({30.5, 20.25})));

    // The window moved under a resting pointer: the global point stays right.
    const QPointF przed = *slad.pozycja();
    const QPoint rog = o.okno.mapToGlobal(QPoint(0, 0));
    o.okno.move(o.okno.pos() + QPoint(7, 5));
    QTRY_COMPARE(o.okno.mapToGlobal(QPoint(0, 0)), rog + QPoint(7, 5));
    QCOMPARE(slad.pozycja(), std::optional<QPointF>(przed));

    wyslij(o.okno, QEvent::MouseButtonPress, {40, 30}); // a button held: moves may come from anywhere
    QVERIFY(!slad.pozycja());
    wyslij(o.okno, QEvent::MouseMove, {400, 30}, Qt::LeftButton);
    QVERIFY(!slad.pozycja());
    wyslij(o.okno, QEvent::MouseButtonRelease, {400, 30}); // released off the window
    QVERIFY(!slad.pozycja());
    wyslij(o.okno, QEvent::Enter, {60, 60});
    QVERIFY(slad.pozycja());
    wyslij(o.okno, QEvent::Leave, {});
    QVERIFY(!slad.pozycja());

    wyslij(o.okno, QEvent::Enter, {60, 60});
    {
        QDialog dialog(&o.okno);
        dialog.setModal(true);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QVERIFY(!slad.pozycja());
    }
    QVERIFY(slad.pozycja());
    {
        // A popup takes the pointer's events while it is open.
        QMenu menu(&o.okno);
        menu.addAction(QStringLiteral("x"));
        menu.popup(o.okno.mapToGlobal(QPoint(10, 10)));
        QVERIFY(QTest::qWaitForWindowExposed(&menu));
        QVERIFY(!slad.pozycja());
    }
    QVERIFY(slad.pozycja());
}

QTEST_MAIN(TstSladWskaznika)
#include "tst_slad_wskaznika.moc"
