#pragma once
// Synchronous repaint of several widgets of one window in a single pass: each is painted
// before the call returns, and the window reaches the screen in one flush instead of one
// per widget.
#include <initializer_list>

class QWidget;

void odmaluj_teraz(std::initializer_list<QWidget*> widgety);

// While one lives, odmaluj_teraz only marks its widgets, and all of them are painted in one
// pass when the last one ends: still before the handler that made it returns, but with one
// flush (and one wait for the server) for the whole handler.
class JednoOdmalowanie {
public:
    JednoOdmalowanie();
    ~JednoOdmalowanie();
    JednoOdmalowanie(const JednoOdmalowanie&) = delete;
    JednoOdmalowanie& operator=(const JednoOdmalowanie&) = delete;
};
