#include "about/tforminfo.h"

TFormInfo::TFormInfo(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FormInfo"));
    setWindowTitle(QStringLiteral("Pelmora: O programie..."));
    setFixedSize(319, 195);
}
