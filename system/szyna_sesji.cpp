#include "system/szyna_sesji.h"
#include <cstdlib>
#include <string>
#include <sys/stat.h>

bool brak_szyny_sesji(const char* adres, const char* katalog) {
    if (adres && *adres)
        return false;
    if (!katalog || !*katalog)
        return true;
    struct stat s = {};
    return stat((std::string(katalog) + "/bus").c_str(), &s) != 0 || !S_ISSOCK(s.st_mode);
}

void bez_prywatnej_szyny_sesji() {
    if (brak_szyny_sesji(std::getenv("DBUS_SESSION_BUS_ADDRESS"), std::getenv("XDG_RUNTIME_DIR")))
        setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
}
