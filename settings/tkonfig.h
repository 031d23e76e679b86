#pragma once
// The settings binder: program variables and window placements tied by address to the values of
// one registry key, loaded once at start and saved once at the end.
#include "colour/kolor.h"
#include <QList>
#include <QString>
#include <memory>
#include <vector>

// A window rectangle by its edges; Right and Bottom lie just outside it.
struct TProstokat {
    qint32 Left = 0, Top = 0, Right = 0, Bottom = 0;
    bool operator==(const TProstokat&) const = default;
};

// What the binder needs of a window, so that it works without widgets.
class TOknoKonfigu {
public:
    virtual ~TOknoKonfigu() = default;
    // Where the window stands now.
    virtual TProstokat prostokat() const = 0;
    // The rectangle of the normal (restored) state, in the space of the placement calls. The stored
    // edges come back as they were saved, whatever they hold.
    virtual TProstokat normalnyProstokat() const = 0;
    virtual void ustawNormalnyProstokat(const TProstokat& r) = 0;
    // 0 normal, 1 minimised, 2 maximised.
    virtual int stan() const = 0;
    virtual void ustawStan(int stan) = 0;
    virtual void pokaz() = 0;
    virtual void minimalizujAplikacje() = 0;
    virtual bool aplikacjaZminimalizowana() const = 0;
};

struct TIntegeryLista {
    qint32* Zmienna;
    qint32 Domyslna;
    QString Nazwa;
};

struct TBooleanyLista {
    bool* Zmienna;
    bool Domyslna;
    QString Nazwa;
};

struct TColoryLista {
    TColor* Zmienna;
    TColor Domyslna;
    QString Nazwa;
};

struct TStringiLista {
    QString* Zmienna;
    QString Domyslna;
    QString Nazwa;
};

class TKonfig {
public:
    // `plik`: the settings file; the user's one when empty.
    explicit TKonfig(QString klucz, QString plik = {});

    void DodajOkno(TOknoKonfigu* Okno);
    void DodajInteger(const QString& Nazwa, qint32* Zmienna, qint32 Domyslna);
    void DodajBoolean(const QString& Nazwa, bool* Zmienna, bool Domyslna);
    void DodajColor(const QString& Nazwa, TColor* Zmienna, TColor Domyslna);
    void DodajString(const QString& Nazwa, QString* Zmienna, const QString& Domyslna);

    // Both pass the registry's errors (ERegistryException) on to the caller. Wczytaj loads every value
    // it can read: one that cannot be read gets its default and its error comes after the rest is
    // loaded. A key that can be neither opened nor created loads nothing, not even the defaults, and
    // raises "Failed to create key %s" (or the file's own error) with the reason.
    void Wczytaj();
    void Zapisz();

    // After Wczytaj failed: every binding it did not fill gets its default, so that the program can
    // go on from a known state.
    void UzupelnijDomyslne();

    QString Klucz;
    QList<TOknoKonfigu*> Okna;
    std::vector<std::unique_ptr<TIntegeryLista>> Integery;
    std::vector<std::unique_ptr<TBooleanyLista>> Booleany;
    std::vector<std::unique_ptr<TColoryLista>> Colory;
    std::vector<std::unique_ptr<TStringiLista>> Stringi;

    const QString& Plik() const { return plik_; }

private:
    QString sciezka() const { return QStringLiteral("\\Software\\") + Klucz; }

    QString plik_;
    std::size_t wczytane_ = 0; // bindings filled by the last Wczytaj, counted across the three lists
};
