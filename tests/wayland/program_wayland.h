#pragma once
// The real program on a Wayland desktop's XWayland (or the test's X display, told it is in a
// Wayland session): started with its own settings folder, driven with xdotool, closed as a user
// closes it. Shared by the tests with the test portal and those on real compositors.
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

namespace wayland_e2e {

inline QString narzedzie(const QString& program, const QStringList& argumenty) {
    QProcess p;
    p.start(program, argumenty);
    if (!p.waitForFinished(10000) || p.exitCode() != 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

inline bool xdotool(const QStringList& argumenty) {
    QProcess p;
    p.start(QStringLiteral("xdotool"), argumenty);
    return p.waitForFinished(10000) && p.exitCode() == 0;
}

inline bool klawisz(const QString& okno, const char* nazwa) {
    return xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), okno}) &&
           xdotool({QStringLiteral("key"), QLatin1String(nazwa)});
}

// The real program, told it is in a Wayland session, with its own settings folder.
class Program {
public:
    explicit Program(const QString& ustawienia, const QProcessEnvironment& dodatki = {}) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), ustawienia);
        env.insert(QStringLiteral("XDG_SESSION_TYPE"), QStringLiteral("wayland"));
        env.insert(QStringLiteral("WAYLAND_DISPLAY"), QStringLiteral("wayland-pelmora-test"));
        env.remove(QStringLiteral("QT_QPA_PLATFORM")); // the program is to choose X itself
        for (const QString& k : dodatki.keys())
            env.insert(k, dodatki.value(k));
        proces_.setProcessEnvironment(env);
        proces_.start(QStringLiteral(PELMORA_BINARY), {});
        proces_.waitForStarted(10000);
    }
    ~Program() { zamknij(); }

    bool czekajNaOkno() {
        QElapsedTimer czas;
        czas.start();
        while (okno_.isEmpty() && czas.elapsed() < 15000 && proces_.state() == QProcess::Running) {
            QTest::qWait(100);
            okno_ = narzedzie(QStringLiteral("xdotool"),
                              {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                               QStringLiteral("--pid"), QString::number(proces_.processId())})
                        .section(QLatin1Char('\n'), 0, 0)
                        .trimmed();
        }
        QTest::qWait(700);
        return !okno_.isEmpty();
    }

    QRect prostokat() const {
        const QString g = narzedzie(QStringLiteral("xdotool"),
                                    {QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), okno_});
        const auto liczba = [&g](const char* n) {
            return g.section(QLatin1String(n) + QLatin1Char('='), 1).section(QLatin1Char('\n'), 0, 0).toInt();
        };
        return QRect(liczba("X"), liczba("Y"), liczba("WIDTH"), liczba("HEIGHT"));
    }

    QString okno() const { return okno_; }
    qint64 pid() const { return proces_.processId(); }

    // Waits for the message that says `tekst` and closes its box as a user does, so that it
    // covers neither the swatch nor the keyboard.
    bool zamknijKomunikat(const QString& tekst) {
        QElapsedTimer czas;
        czas.start();
        while (!bledy().contains(tekst) && czas.elapsed() < 5000)
            QTest::qWait(50);
        if (!bledy().contains(tekst))
            return false;
        while (czas.elapsed() < 10000) {
            const QStringList okna =
                narzedzie(QStringLiteral("xdotool"),
                          {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                           QString::number(proces_.processId())})
                    .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
            for (const QString& o : okna)
                if (o.trimmed() != okno_) {
                    narzedzie(QStringLiteral("wmctrl"),
                              {QStringLiteral("-i"), QStringLiteral("-c"), o.trimmed()});
                    QTest::qWait(300);
                    return true;
                }
            QTest::qWait(50);
        }
        return false;
    }

    // Closes the window as a user does; what the program wrote to its error stream.
    QString zamknij() {
        if (proces_.state() != QProcess::NotRunning) {
            if (!okno_.isEmpty())
                narzedzie(QStringLiteral("wmctrl"), {QStringLiteral("-i"), QStringLiteral("-c"), okno_});
            if (!proces_.waitForFinished(5000)) {
                proces_.terminate();
                if (!proces_.waitForFinished(3000)) {
                    proces_.kill();
                    proces_.waitForFinished();
                }
            }
        }
        bledy_ += QString::fromUtf8(proces_.readAllStandardError());
        return bledy_;
    }

    QString bledy() {
        bledy_ += QString::fromUtf8(proces_.readAllStandardError());
        return bledy_;
    }

private:
    QProcess proces_;
    QString okno_;
    QString bledy_;
};

inline QString zapisany_kolor(const QString& ustawienia) {
    QFile f(ustawienia + QStringLiteral("/pelmora/settings.reg"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QString t = QString::fromUtf8(f.readAll());
    return QRegularExpression(QStringLiteral("\"KolorWybrany\"=hex:([0-9a-f,]+)")).match(t).captured(1);
}

// As the settings store a colour: red, green, blue, 0.
inline QString jako_zapisany(QRgb c) {
    return QStringLiteral("%1,%2,%3,00")
        .arg(qRed(c), 2, 16, QLatin1Char('0'))
        .arg(qGreen(c), 2, 16, QLatin1Char('0'))
        .arg(qBlue(c), 2, 16, QLatin1Char('0'));
}

} // namespace wayland_e2e
