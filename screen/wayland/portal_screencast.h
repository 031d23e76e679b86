#pragma once
// A screen cast asked of the desktop portal over the session bus: the portal's version and
// cursor modes first, then CreateSession, SelectSources, Start and OpenPipeWireRemote. Every step
// waits for its answer without blocking the window.
#include "screen/wayland/portal_odpowiedzi.h"
#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <functional>

class PortalScreenCast : public QObject {
    Q_OBJECT
public:
    // `token` is the restore token of the last cast ("" for none); `oknoRodzica` the window the
    // dialog belongs to, as the portal names it ("x11:1a00003", or "").
    PortalScreenCast(const QDBusConnection& szyna, QString token, QString oknoRodzica,
                     QObject* rodzic = nullptr);
    ~PortalScreenCast() override; // closes the open request and the session

    // Closes the request still waiting for its answer (its dialog goes) and the session, if
    // open: the desktop stops casting and its indicator goes. Answers that come later are ignored.
    void zamknij();

    // Starts asking; one of the signals below tells how it ended.
    void zacznij();

signals:
    // The cast runs: `fd` (to be taken over) reaches PipeWire, where `strumienie` are.
    void gotowe(int fd, const QList<StrumienPortalu>& strumienie);
    // The portal casts but cannot send the pointer along (a desktop that offers only one pick).
    void bezKursora();
    // The user said no.
    void odmowa();
    // No ScreenCast portal on the bus; `powod` says why.
    void brakPortalu(const QString& powod);
    // The portal failed; `powod` says why.
    void niedostepny(const QString& powod);
    // The portal would not take the restore token it was given (malformed, or refused).
    void tokenOdrzucony(const QString& powod);
    // A new restore token, to be kept for the next start.
    void nowyToken(const QString& token);
    // The desktop closed the session (the user stopped sharing, the compositor went away).
    void zamknieta();

private slots:
    void sesjaZamknieta(const QVariantMap&);

private:
    using Odpowiedz = std::function<void(std::uint32_t, const QVariantMap&)>;
    using Blad = std::function<void(const QString&)>;
    // Calls `metoda` with `argumenty`, whose last is the options with handle_token set to a
    // fresh token, and hands the Response to `dalej`; a failed call goes to `blad`, or fails the
    // cast.
    void zadanie(const QString& metoda, QList<QVariant> argumenty, QVariantMap opcje, Odpowiedz dalej,
                 Blad blad = {});
    void wybierz();
    void uruchom();
    void otworzPipeWire(const QList<StrumienPortalu>& strumienie);
    void porazka(std::uint32_t kod, const QString& krok);
    // Fails the cast: the session, if open, is closed first, so no indicator stays on.
    void niepowodzenie(const QString& powod);

    QDBusConnection szyna_;
    QString token_;
    QString rodzic_;
    QString sesja_;
    QString zadanie_;        // the request waiting for its Response, "" for none
    bool zamkniety_ = false; // zamknij() was called
    std::uint32_t wersja_ = 0;
    int licznik_ = 0;
};
