#pragma once
// What is said to the desktop portal and what its answers mean, apart from the bus itself.
#include <QList>
#include <QRect>
#include <QString>
#include <QVariantMap>
#include <cstdint>

// A stream the ScreenCast portal opened: its PipeWire node and where it lies on the desktop.
struct StrumienPortalu {
    std::uint32_t wezel = 0;
    QRect obszar;
};

enum class WynikZadania { Dobrze, Odmowa, Blad };
// A request's Response code: 0 granted, 1 the user said no, anything else failed.
WynikZadania wynik_zadania(std::uint32_t kod);

// The cursor modes a ScreenCast portal offers: only the pointer as metadata (mode 4) lets the
// program follow the pointer; the wlroots portal offers modes 1 and 2 alone (3).
bool kursor_jako_metadane(std::uint32_t tryby);

// Whether the error `nazwa` (a D-Bus error name) that reading the ScreenCast portal's properties
// gave means there is no such portal on the bus: no frontend, or a frontend without it (it then
// answers InvalidArgs, "No such interface"). Other errors are the portal failing.
bool bez_portalu_screencast(const QString& nazwa);

// The options of SelectSources: every monitor, the pointer as metadata, and the permission kept
// until revoked (`persist_mode` 2, from version 4) with the token of the last one.
QVariantMap opcje_wyboru(std::uint32_t wersja, const QString& token);

// The object path at which the answer to a request made with `uchwyt` (handle_token) appears,
// for the caller known on the bus as `nazwa` (":1.42").
QString sciezka_zadania(const QString& nazwa, const QString& uchwyt);

// A colour from PickColor (three doubles 0..1) as 8-bit red, green and blue; nothing when the
// answer has no colour.
struct KolorZPortalu {
    std::uint8_t r = 0, g = 0, b = 0;
};
bool kolor_z_odpowiedzi(const QVariantMap& wyniki, KolorZPortalu* kolor);
