#pragma once
// What the tests that compare the window at rest with Qt's full repaint share: each case runs in a
// child process of the test binary, since the scale is fixed when the application starts.
#include <QCoreApplication>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <cstdio>

namespace e2e {

// A desktop of many colours, so that every tick brings new readouts, bars and a new magnified view.
inline QImage kolorowy_pulpit() {
    QImage obraz(1280, 1024, QImage::Format_RGB32);
    for (int y = 0; y < obraz.height(); ++y)
        for (int x = 0; x < obraz.width(); ++x)
            obraz.setPixel(x, y, qRgb((x * 7 + y) & 0xFF, (y * 5) & 0xFF, (x * 3 + y * 11) & 0xFF));
    return obraz;
}

// Shows the window and waits until it is on the screen and active: the look of an active window
// throughout, so that a change of activation cannot pass for a leftover. False, said, when not.
inline bool pokaz_aktywne(QWidget& okno) {
    okno.show();
    if (!QTest::qWaitForWindowExposed(&okno, 20000)) {
        std::printf("the window was not shown\n");
        return false;
    }
    okno.activateWindow();
    if (!QTest::qWaitForWindowActive(&okno, 10000)) {
        std::printf("the window did not become active\n");
        return false;
    }
    QTest::qWait(500);
    return true;
}

// Runs this test binary again as the child `przypadek` (in the environment variable `zmienna`) at
// `skala` on the X server, with settings of its own; the child's exit code 0 passes.
inline void uruchom_dziecko(const char* zmienna, const QString& przypadek, const QString& skala, int ms) {
    QTemporaryDir ustawienia;
    QVERIFY(ustawienia.isValid());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(zmienna), przypadek);
    env.insert(QStringLiteral("QT_SCALE_FACTOR"), skala);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), ustawienia.path());
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QCoreApplication::applicationFilePath(), {});
    QVERIFY(p.waitForFinished(ms));
    const QByteArray wyjscie = p.readAll();
    QVERIFY2(p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0, wyjscie.constData());
}

} // namespace e2e
