#pragma once
// The real program on the test's X display: started with a fresh settings folder, driven with
// xdotool, closed through the window manager.
#include <QElapsedTimer>
#include <QImage>
#include <QPoint>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <utility>

namespace e2e {

// Runs a helper tool and returns its standard output; empty when it failed.
inline QString narzedzie(const QString& program, const QStringList& argumenty, int limitMs = 10000) {
    QProcess p;
    p.start(program, argumenty);
    if (!p.waitForFinished(limitMs)) {
        p.kill();
        p.waitForFinished();
        return {};
    }
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0
               ? QString::fromUtf8(p.readAllStandardOutput())
               : QString();
}

inline bool xdotool(const QStringList& argumenty) {
    QProcess p;
    p.start(QStringLiteral("xdotool"), argumenty);
    return p.waitForFinished(10000) && p.exitCode() == 0;
}

// Closes a program's window as a user does, through the window manager; ends the process if that
// fails.
inline void zamknij_okno(QProcess& proces, const QString& okno) {
    if (proces.state() == QProcess::NotRunning)
        return;
    if (!okno.isEmpty())
        narzedzie(QStringLiteral("wmctrl"), {QStringLiteral("-i"), QStringLiteral("-c"), okno});
    if (!proces.waitForFinished(5000)) {
        proces.terminate();
        if (!proces.waitForFinished(3000)) {
            proces.kill();
            proces.waitForFinished();
        }
    }
}

class ProgramPodX {
public:
    // `program`: another build of the program to drive instead of this one.
    explicit ProgramPodX(QString program = QStringLiteral(PELMORA_BINARY)) : program_(std::move(program)) {}
    ProgramPodX(const ProgramPodX&) = delete;
    ProgramPodX& operator=(const ProgramPodX&) = delete;

    ~ProgramPodX() { zamknij(); }

    // Starts the program, with the variables `zmienne` set besides, and waits for its window; false
    // when it does not appear.
    bool uruchom(const QList<std::pair<QString, QString>>& zmienne = {}) {
        if (!ustawienia_.isValid())
            return false;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), ustawienia_.path());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        for (const auto& [nazwa, wartosc] : zmienne)
            env.insert(nazwa, wartosc);
        proces_.setProcessEnvironment(env);
        proces_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        proces_.start(program_, {});
        if (!proces_.waitForStarted(10000))
            return false;
        QElapsedTimer czas;
        czas.start();
        while (okno_.isEmpty() && czas.elapsed() < 15000) {
            QTest::qWait(100);
            okno_ = narzedzie(QStringLiteral("xdotool"),
                              {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                               QStringLiteral("--pid"), QString::number(proces_.processId())})
                        .section(QLatin1Char('\n'), 0, 0)
                        .trimmed();
        }
        if (okno_.isEmpty())
            return false;
        QTest::qWait(700); // the queued layout requests settle
        return true;
    }

    // The pointer to a point of the window's client area, in pixels of the window.
    bool wskaz(QPoint p) {
        return xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), okno_,
                        QString::number(p.x()), QString::number(p.y())});
    }

    bool kliknij(QPoint p, int przycisk = 1) {
        return wskaz(p) && xdotool({QStringLiteral("click"), QString::number(przycisk)});
    }

    // The top-left corner of the client area on the screen.
    QPoint poczatek() {
        if (!wskaz(QPoint(0, 0)))
            return {};
        const QString w = narzedzie(QStringLiteral("xdotool"), {QStringLiteral("getmouselocation")});
        // x:12 y:34 screen:0 window:...
        const QStringList czesci = w.split(QLatin1Char(' '));
        if (czesci.size() < 2)
            return {};
        return QPoint(czesci[0].section(QLatin1Char(':'), 1).toInt(),
                      czesci[1].section(QLatin1Char(':'), 1).toInt());
    }

    void zamknij() { zamknij_okno(proces_, okno_); }

    QString okno() const { return okno_; }
    QString folderUstawien() const { return ustawienia_.path(); }

private:
    QString program_;
    QTemporaryDir ustawienia_;
    QProcess proces_;
    QString okno_;
};

} // namespace e2e
