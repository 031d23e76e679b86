/*
 * Decodes one picture strictly as PNG.
 */
#include "resources/obraz_zasobu.h"
#include <QImageReader>

QImage obraz_zasobu(const QString& sciezka) {
    QImageReader czytnik(sciezka, "png");
    czytnik.setAutoDetectImageFormat(false);
    // A failed read yields a null image.
    return czytnik.read();
}
