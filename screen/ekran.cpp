#include "screen/ekran.h"
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

QPoint punkt_logiczny(QPoint p) {
    const auto ekrany = QGuiApplication::screens();
    for (const QScreen* s : ekrany) {
        const QRect g = s->geometry();
        const qreal dpr = s->devicePixelRatio();
        const QRect natywny(g.topLeft(), QSize(qRound(g.width() * dpr), qRound(g.height() * dpr)));
        if (natywny.contains(p))
            return g.topLeft() + QPointF(QPointF(p - g.topLeft()) / dpr).toPoint();
    }
    return p;
}

QString okno_dla_portalu(const QWindow* okno) {
    if (!okno || QGuiApplication::platformName() != QLatin1String("xcb"))
        return {};
    return QStringLiteral("x11:%1").arg(quint64(okno->winId()), 0, 16);
}
