#include "controls/po_powrocie.h"
#include <QTimer>

void po_powrocie(QObject* kontekst, std::function<void()> co) {
    QTimer::singleShot(0, kontekst, std::move(co));
}
