#pragma once
// One program per settings folder: a second start on the same folder brings the running window
// forward instead of becoming a second writer of the same settings file. Through a name on the
// session bus (org.freedesktop.Application, as desktop programs do); without a session bus every
// start runs on its own, as before.
#include <QObject>
#include <QString>
#include <QVariantMap>
#include <functional>

// The session bus name of the program whose settings are in `folder`: `app_id` and a digest of
// the folder's canonical path, so that every spelling of one folder gives one name.
QString nazwa_instancji(const QString& app_id, const QString& folder);

// The object path org.freedesktop.Application gives that name.
QString sciezka_instancji(const QString& nazwa);

class JednaInstancja : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Application")
public:
    enum class Wynik {
        jedyna,         // the name is ours: this program runs
        inna,           // another program has it and was asked to come forward
        bez_odpowiedzi, // another program has it but did not answer
    };

    // Takes the name for `folder`; where another program has it, asks that one to come forward.
    JednaInstancja(const QString& app_id, const QString& folder, QObject* rodzic = nullptr);

    Wynik wynik() const { return wynik_; }
    // What coming forward does in this program.
    void przyWywolaniu(std::function<void()> f) { wywolanie_ = std::move(f); }

public slots:
    // org.freedesktop.Application: a second start asks the window forward; `platform_data` may
    // carry the desktop's activation token for it.
    Q_SCRIPTABLE void Activate(const QVariantMap& platform_data);

private:
    Wynik wynik_ = Wynik::jedyna;
    std::function<void()> wywolanie_;
};
