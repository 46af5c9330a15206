// Writes the program's icon, the logo of three balls the program draws, as a square PNG.
// Usage: sortavo-make-icon FILE SIZE
#include "common/pictures.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstdio>

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    const int size = args.size() == 3 ? args[2].toInt() : 0;
    if (size < 16) {
        std::fputs("Uso: sortavo-make-icon FILE DIMENSIONE\n", stderr);
        return 2;
    }
    // The logo is half as wide again as it is high: centred in the square.
    const QPixmap logo = LogoPicture(size * 2 / 3);
    QImage icon(size, size, QImage::Format_ARGB32_Premultiplied);
    icon.fill(Qt::transparent);
    QPainter painter(&icon);
    painter.drawPixmap((size - logo.width()) / 2, (size - logo.height()) / 2, logo);
    painter.end();
    if (!icon.save(args[1], "PNG")) {
        std::fprintf(stderr, "Impossibile scrivere %s\n", qPrintable(args[1]));
        return 1;
    }
    return 0;
}
