#pragma once
// The program's application object, owner of the batch of immediate repaints (Odmalowania). A
// pointer movement or crossing over one of its windows is handed to the controls inside one
// JednoOdmalowanie, so that all it repaints (a title bar lit on entering and repainted for the
// move, one button let go and the next lit) reaches the screen as one picture, in one write to the
// server, instead of one per control and event. Presses and releases are not held back so: a
// press may open a modal dialog, whose event loop has to show the repaints made meanwhile.
#include <QApplication>

class Aplikacja : public QApplication {
public:
    Aplikacja(int& argc, char** argv);
    bool notify(QObject* odbiorca, QEvent* e) override;
};
