#pragma once
// Synchronous repaint of several widgets of one window in a single pass: each is painted
// before the call returns, and the window reaches the screen in one flush instead of one
// per widget.
#include <initializer_list>

class QWidget;

void odmaluj_teraz(std::initializer_list<QWidget*> widgety);
