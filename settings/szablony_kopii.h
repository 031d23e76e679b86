#pragma once
// The user's copy templates in the settings file, in a key of their own under the program's:
// "liczba" (how many) and "nazwa1", "wzor1", "nazwa2" ... An older Pelmora keeps the key as it is.
#include "colour/formaty_kopii.h"
#include "settings/rejestr.h"

inline constexpr char16_t KluczSzablonow[] = u"\\Software\\Pelmora\\szablony";

// The templates in the file's order; a template whose values are missing, of another type or
// nameless is left out. No key, no templates. Throws ERegistryException when the file cannot be read.
QList<SzablonKopii> wczytaj_szablony(const QString& plik = sciezka_pliku_ustawien());
// Replaces the stored templates (the values of those dropped are emptied). Throws
// ERegistryException when the file cannot be written.
void zapisz_szablony(const QList<SzablonKopii>& szablony, const QString& plik = sciezka_pliku_ustawien());
