#pragma once
// Qt's own texts (the colour dialog, the text fields' context menu, the dialog buttons) in Polish,
// the language of the whole interface, whatever the user's locale. False when Qt's Polish
// translation is not installed: those texts then stay English.
bool wczytaj_tlumaczenia_qt();
