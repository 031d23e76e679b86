#include "app/ustawienia_qt.h"
#include "settings/rejestr.h"
#include <QFileInfo>
#include <QSettings>

void ustawienia_qt_w_folderze_programu() {
    const QString folder = QFileInfo(sciezka_pliku_ustawien()).absolutePath();
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder);
}
