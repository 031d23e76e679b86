#pragma once
// Copy as: the selected colour in every named format (the six readouts, the CSS notations, the
// user's templates) to the clipboard, from the command menu and from the readouts' context menu.
#include "colour/formaty_kopii.h"

class QMenu;
class TForm1;

// One command per format, named by the text it copies (the format's name beside it); what each
// copies is said to a screen reader. Added to menu, which owns them.
void dodaj_kopie(QMenu* menu, TForm1& okno, const QList<SzablonKopii>& szablony);

// The user's templates as the settings file holds them when a menu opens; none where it cannot be read.
QList<SzablonKopii> szablony_uzytkownika();

// The readouts' context menu: Copy as, and the nearest CSS name of the colour.
void podlacz_menu_odczytow(TForm1& okno);
