// The colour field's style: its kept frame pictures look exactly like the frame drawn afresh.
#include "controls/styl_pola.h"
#include <QApplication>
#include <QLineEdit>
#include <QStyleFactory>
#include <QTest>

class TstStylPola : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void sameAsDrawnAfresh();
};

void TstStylPola::initTestCase() {
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
}

void TstStylPola::sameAsDrawnAfresh() {
    // Two fields on a coloured panel, one drawn by the application's style, one through the kept
    // pictures; through a run of looks (focus, a new ground colour, another size), one picture
    // kept from a look must never stand in for another.
    QWidget panel;
    QPalette pal = panel.palette();
    pal.setColor(QPalette::Window, QColor(0xCD, 0xEE, 0xC8));
    panel.setPalette(pal);
    panel.resize(300, 80);
    QLineEdit zwykle(QStringLiteral("#12AB34"), &panel);
    QLineEdit zapamietane(QStringLiteral("#12AB34"), &panel);
    StylPola styl;
    zapamietane.setStyle(&styl);
    zapamietane.setAttribute(Qt::WA_OpaquePaintEvent);
    for (QLineEdit* e : {&zwykle, &zapamietane}) {
        e->setFont(QFont(QStringLiteral("DejaVu Sans"), 13, QFont::Bold));
        e->setFocusPolicy(Qt::ClickFocus); // as the window's field: no focus until clicked
    }
    zwykle.setGeometry(1, 1, 97, 26);
    zapamietane.setGeometry(140, 1, 97, 26);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));

    auto porownaj = [&](const char* co) {
        QImage a = zwykle.grab().toImage().convertToFormat(QImage::Format_RGB32);
        QImage b = zapamietane.grab().toImage().convertToFormat(QImage::Format_RGB32);
        QVERIFY2(a == b, co);
    };
    porownaj("first look");
    for (QLineEdit* e : {&zwykle, &zapamietane}) {
        QPalette p = e->palette();
        p.setColor(QPalette::Base, QColor(0xC8, 0xEE, 0xCD));
        e->setPalette(p);
    }
    porownaj("another ground");
    panel.activateWindow();
    zapamietane.setFocus();
    QTRY_VERIFY(zapamietane.hasFocus());
    const QImage zOstroscia = zapamietane.grab().toImage().convertToFormat(QImage::Format_RGB32);
    zwykle.setFocus();
    QTRY_VERIFY(zwykle.hasFocus());
    QVERIFY2(zwykle.grab().toImage().convertToFormat(QImage::Format_RGB32) == zOstroscia, "focused");
    zwykle.clearFocus();
    QTRY_VERIFY(!zwykle.hasFocus());
    porownaj("focus gone again");
    for (QLineEdit* e : {&zwykle, &zapamietane})
        e->resize(130, 30);
    porownaj("another size");
}

QTEST_MAIN(TstStylPola)
#include "tst_styl_pola.moc"
