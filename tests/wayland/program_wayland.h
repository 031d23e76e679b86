#pragma once
// The real program on a Wayland desktop's XWayland (or the test's X display, told it is in a
// Wayland session): started with its own settings folder, driven with xdotool, closed as a user
// closes it. Shared by the tests with the test portal and those on real compositors.
#include "tests/e2e/program_pod_x.h"
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

namespace wayland_e2e {

using e2e::narzedzie;
using e2e::xdotool;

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
        // A session run as another user may give a copy of the program.
        proces_.start(qEnvironmentVariable("PELMORA_PROGRAM", QStringLiteral(PELMORA_BINARY)), {});
        proces_.waitForStarted(10000);
    }
    ~Program() { zamknij(); }

    // The main window: the largest, as a notice may be shown, and listed, first.
    bool czekajNaOkno() {
        QElapsedTimer czas;
        czas.start();
        while (okno_.isEmpty() && czas.elapsed() < 15000 && proces_.state() == QProcess::Running) {
            QTest::qWait(100);
            int najwieksze = 0;
            for (const QString& o : okna()) {
                const QRect r = geometria(o);
                if (r.width() * r.height() > najwieksze) {
                    najwieksze = r.width() * r.height();
                    okno_ = o;
                }
            }
        }
        QTest::qWait(700);
        return !okno_.isEmpty();
    }

    // The program's visible windows.
    QStringList okna() const {
        QStringList wynik;
        for (const QString& o : narzedzie(QStringLiteral("xdotool"),
                                          {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                           QStringLiteral("--pid"), QString::number(proces_.processId())})
                                    .split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            wynik << o.trimmed();
        return wynik;
    }

    static QRect geometria(const QString& okno) {
        const QString g = narzedzie(QStringLiteral("xdotool"),
                                    {QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), okno});
        const auto liczba = [&g](const char* n) {
            return g.section(QLatin1String(n) + QLatin1Char('='), 1).section(QLatin1Char('\n'), 0, 0).toInt();
        };
        return QRect(liczba("X"), liczba("Y"), liczba("WIDTH"), liczba("HEIGHT"));
    }

    QRect prostokat() const { return geometria(okno_); }

    QString okno() const { return okno_; }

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
            for (const QString& o : okna())
                if (o != okno_) {
                    narzedzie(QStringLiteral("wmctrl"), {QStringLiteral("-i"), QStringLiteral("-c"), o});
                    QTest::qWait(300);
                    return true;
                }
            QTest::qWait(50);
        }
        return false;
    }

    // Closes the window as a user does; what the program wrote to its error stream.
    QString zamknij() {
        e2e::zamknij_okno(proces_, okno_);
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
