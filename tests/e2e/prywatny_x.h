#pragma once
// An X server of a test's own (Xvfb of the screen the case needs, with openbox on it where the
// case needs a window manager), and $DISPLAY pointed at it for the tools a test runs.
#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace e2e {

// Stopped, by its processes, when this goes.
class PrywatnyX {
public:
    // `ekran`: WxHxD. The server takes the first free display itself and names it once it
    // accepts clients; it does not start over when its last client goes.
    explicit PrywatnyX(const QString& ekran, const QStringList& dodatkowe = {}, bool zMenedzerem = false) {
        x_.start(QStringLiteral("Xvfb"),
                 QStringList{QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                             QStringLiteral("0"), ekran, QStringLiteral("-nolisten"), QStringLiteral("tcp"),
                             QStringLiteral("-noreset")} +
                     dodatkowe);
        QByteArray wyjscie;
        while (!wyjscie.contains('\n') && x_.waitForReadyRead(20000))
            wyjscie += x_.readAllStandardOutput();
        if (!wyjscie.contains('\n'))
            return;
        display_ = ':' + wyjscie.trimmed();
        if (!zMenedzerem)
            return;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(display_));
        wm_.setProcessEnvironment(env);
        wm_.start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
    }
    ~PrywatnyX() {
        for (QProcess* p : {&wm_, &x_}) {
            if (p->state() == QProcess::NotRunning)
                continue;
            p->terminate();
            if (!p->waitForFinished(10000)) {
                p->kill();
                p->waitForFinished();
            }
        }
    }
    PrywatnyX(const PrywatnyX&) = delete;
    PrywatnyX& operator=(const PrywatnyX&) = delete;

    // Empty when the server did not start.
    QByteArray display() const { return display_; }
    QString bledy() { return QString::fromLocal8Bit(x_.readAllStandardError()); }

private:
    QProcess x_;
    QProcess wm_;
    QByteArray display_;
};

// $DISPLAY pointed elsewhere while this lives.
class InnyDisplay {
public:
    explicit InnyDisplay(const QByteArray& d)
        : byl_(qgetenv("DISPLAY")), ustawiony_(qEnvironmentVariableIsSet("DISPLAY")) {
        qputenv("DISPLAY", d);
    }
    ~InnyDisplay() {
        if (ustawiony_)
            qputenv("DISPLAY", byl_);
        else
            qunsetenv("DISPLAY");
    }
    InnyDisplay(const InnyDisplay&) = delete;
    InnyDisplay& operator=(const InnyDisplay&) = delete;

private:
    QByteArray byl_;
    bool ustawiony_;
};

} // namespace e2e
