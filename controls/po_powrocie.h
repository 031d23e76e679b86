#pragma once
// A screen reader's action, run once the reader's call has returned: it may open a modal window,
// which would hold the reader's answer until it closes.
#include <functional>

class QObject;

// Runs what, unless kontekst is gone by then.
void po_powrocie(QObject* kontekst, std::function<void()> co);
