#pragma once
// What a screen reader is told about the main window's own drawn surfaces: the swatch is a button
// that opens the colour dialog, the strip and the views are pictures, the palette is a list of its
// cells, each named by its place and its colour in the colour field's notation; their actions and the
// swatch's run the window's commands.
class TForm1;

// What screen readers are told about the program's own controls, for every window.
void zainstaluj_dostepnosc();

void opisz_dostepnosc(TForm1& okno);
