#pragma once
// Program entry: the application, the main window, the about window, the message loop.
int uruchom_program(int argc, char* argv[]);

// Application-wide set-up shared by the program and its tests: names, and look-alike fonts for
// the families the windows ask for where those are not installed.
void przygotuj_aplikacje();
