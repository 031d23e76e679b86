#include "system/sygnaly.h"
#include <QSocketNotifier>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

// The self-pipe: the handler may only write a byte; the event loop reads it.
int potok[2] = {-1, -1};

extern "C" void przy_sygnale(int numer) {
    const int zapisane = errno;
    const unsigned char bajt = static_cast<unsigned char>(numer);
    [[maybe_unused]] const ssize_t n = ::write(potok[1], &bajt, 1);
    errno = zapisane;
}

} // namespace

ObslugaSygnalow::ObslugaSygnalow(std::initializer_list<int> sygnaly, QObject* parent)
    : QObject(parent), sygnaly_(sygnaly) {
    if (potok[0] < 0 && ::pipe2(potok, O_CLOEXEC | O_NONBLOCK) != 0) {
        qWarning("pelmora: no pipe for signals: %s", strerror(errno));
        return;
    }
    notyfikator_ = new QSocketNotifier(potok[0], QSocketNotifier::Read, this);
    connect(notyfikator_, &QSocketNotifier::activated, this, [this] {
        unsigned char bajt = 0;
        while (::read(potok[0], &bajt, 1) == 1)
            emit odebrano(bajt);
    });
    struct sigaction sa = {};
    sa.sa_handler = przy_sygnale;
    sigfillset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    for (int s : sygnaly_)
        ::sigaction(s, &sa, nullptr);
}

ObslugaSygnalow::~ObslugaSygnalow() {
    // Gone once the window has closed and the settings are saved: the program is ending, and a
    // request to end that comes late (the tail of a burst) must not kill it on the way out.
    for (int s : sygnaly_)
        std::signal(s, SIG_IGN);
}
