// picturegen: paints the home picture and the ten chapter pictures and writes
// them as JPEG into a folder. The output is a pure function of this program:
// `picturegen resources/images`, or `--only NAME` for one picture.
#include "tools/picturegen/catalog.h"

#include <QCoreApplication>
#include <QDir>
#include <iostream>

namespace {

int usage()
{
    std::cerr << "usage: picturegen OUTDIR [--only NAME]\n"
                 "  writes bg_home.jpg and bg_ch1.jpg .. bg_ch10.jpg into OUTDIR;\n"
                 "  with --only, just the picture of that name (e.g. ch4)\n";
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv); // the JPEG writer is a plugin found through the application
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 2 && !(args.size() == 4 && args[2] == QStringLiteral("--only")))
        return usage();
    const QString dir = args[1];
    QDir().mkpath(dir);
    const QString only = args.size() == 4 ? args[3] : QString();
    int written = 0;
    for (const auto& entry : picturegen::catalog()) {
        if (!only.isEmpty() && entry.name != only)
            continue;
        if (!picturegen::writeEntry(entry, dir)) {
            std::cerr << "picturegen: cannot write " << entry.fileName().toStdString() << " into "
                      << dir.toStdString() << "\n";
            return 1;
        }
        std::cout << QDir(dir).filePath(entry.fileName()).toStdString() << "\n";
        ++written;
    }
    if (written == 0) {
        std::cerr << "picturegen: no picture named '" << only.toStdString() << "'\n";
        return 1;
    }
    return 0;
}
