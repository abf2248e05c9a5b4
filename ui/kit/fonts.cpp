// Font registration and the font factories.
#include "ui/kit/fonts.h"

#include "ui/kit/style_source.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QScreen>

namespace kit {
namespace {

// The family names loadFonts looks up in Qt's font database once the files are registered. They
// have to match the names inside the font files, though not in case.
constexpr const char* ROUNDED_FAMILY = "Nunito";
constexpr const char* SYMBOL_FAMILY = "Material Design Icons";
constexpr const char* SYMBOL_FILE =
    "/usr/share/fonts/truetype/materialdesignicons-webfont/materialdesignicons-webfont.ttf";

// The outcome of the one loading attempt of the run. Nothing resets it, so a failed load is not
// tried again.
struct FontState {
    bool tried = false;
    bool rounded = false;
    bool symbols = false;
};

FontState& state()
{
    static FontState s;
    return s;
}

int qtWeight(Weight w)
{
    switch (w) {
    case Weight::light:
        return QFont::Light;
    case Weight::regular:
        return QFont::Normal;
    case Weight::medium:
        return QFont::Medium;
    case Weight::semibold:
        return QFont::DemiBold;
    case Weight::bold:
        return QFont::Bold;
    case Weight::heavy:
        return QFont::ExtraBold;
    case Weight::black:
        return QFont::Black;
    }
    // Reached only by a value outside the enum. With no default case in the switch, a compiler can
    // warn when a new Weight is left out.
    return QFont::Normal;
}

// Told on stderr for whoever installed the game; fonts are registered once a run, so each file is told once.
void tell(const QString& file, const QString& problem)
{
    qWarning().noquote() << file + QStringLiteral(": ") + problem;
}

// One file that registers is enough for true, even if others in the folder fail. A folder that
// doesn't exist lists no files, so it gives false without a message.
bool addFolder(const QString& folder)
{
    const QDir dir(folder);
    bool any = false;
    for (const QString& file : dir.entryList({QStringLiteral("Nunito_*.ttf")}, QDir::Files)) {
        if (QFontDatabase::addApplicationFont(dir.filePath(file)) >= 0)
            any = true;
        else
            tell(dir.filePath(file), QStringLiteral("cannot be read as a font"));
    }
    return any;
}

// Asks Qt's whole database, so a family installed on the system counts as much as one registered
// here.
bool familyPresent(const QString& family)
{
    return QFontDatabase::families().contains(family, Qt::CaseInsensitive);
}

} // namespace

QStringList fontFolders()
{
    QStringList folders;
    // The executable's folder is known only once an application object exists. Before that, just
    // the two paths fixed at build time are searched.
    if (QCoreApplication::instance()) {
        const QString app = QCoreApplication::applicationDirPath();
        // The data folder as seen from the program first, so a moved install finds its own fonts.
        folders << app + QStringLiteral("/fonts")
                << QDir::cleanPath(app + QStringLiteral("/" CORVANDELLE_DATA_FROM_BIN "/fonts"));
    }
    folders << QStringLiteral(CORVANDELLE_DATA_DIR "/fonts") << QStringLiteral(CORVANDELLE_FONT_DIR);
    return folders;
}

bool addRoundedFonts(const QStringList& folders)
{
    for (const QString& folder : folders) {
        if (addFolder(folder))
            return true; // the first folder that has the files wins, like resources
    }
    tell(QStringLiteral("Nunito_*.ttf"), QStringLiteral("no usable font file in ") +
                                             folders.join(QStringLiteral(", ")) +
                                             QStringLiteral("; texts use the system's sans-serif font"));
    return false;
}

bool loadFonts()
{
    FontState& s = state();
    if (s.tried)
        return s.rounded;
    // Set before the work because roundedFont, used below for the default font, calls loadFonts
    // again. That inner call must return at once, or the two would recurse without end.
    s.tried = true;
    addRoundedFonts(fontFolders());
    // The database decides, not the result of addRoundedFonts, so a system copy of the family will
    // do when no folder has the files.
    s.rounded = familyPresent(QString::fromLatin1(ROUNDED_FAMILY));
    const QString symbolFile = QString::fromLatin1(SYMBOL_FILE);
    // The file is touched only when the family isn't installed already. The message then tells a
    // missing file from an unreadable one.
    if (!familyPresent(QString::fromLatin1(SYMBOL_FAMILY)) &&
        (!QFileInfo::exists(symbolFile) || QFontDatabase::addApplicationFont(symbolFile) < 0))
        tell(symbolFile, QFileInfo::exists(symbolFile) ? QStringLiteral("cannot be read as a font")
                                                       : QStringLiteral("is missing; no symbols"));
    s.symbols = familyPresent(QString::fromLatin1(SYMBOL_FAMILY));
    // The default font for widgets needs a QApplication; under a plainer application object, or
    // none, the cast gives null and this step is left out. Later calls return early, so it happens
    // on the first call or not at all.
    if (s.rounded && qobject_cast<QApplication*>(QCoreApplication::instance()))
        QApplication::setFont(roundedFont(13));
    return s.rounded;
}

// A point is 1/72 inch, so Qt draws a size of p points p * dpi / 72 pixels high. Dividing that out
// makes one layout point one logical pixel: at 96 dpi, 16 becomes 12 points, drawn as 16 pixels.
qreal fontPointSize(qreal layoutPoints)
{
    qreal dpi = 96;
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance()); app && app->primaryScreen())
        dpi = app->primaryScreen()->logicalDotsPerInchY();
    return layoutPoints * 72.0 / dpi;
}

QString roundedFamily()
{
    return QString::fromLatin1(ROUNDED_FAMILY);
}
QString symbolFamily()
{
    return QString::fromLatin1(SYMBOL_FAMILY);
}

bool symbolFontAvailable()
{
    // Loading first makes the answer independent of whether a font was asked for earlier.
    loadFonts();
    return state().symbols;
}

QString cjkFamily(std::string_view language)
{
    if (language == "ko")
        return QStringLiteral("Noto Sans CJK KR");
    if (language == "zh-Hans")
        return QStringLiteral("Noto Sans CJK SC");
    if (language == "zh-Hant")
        return QStringLiteral("Noto Sans CJK TC");
    return QStringLiteral("Noto Sans CJK JP");
}

QFont roundedFont(qreal points, Weight weight)
{
    loadFonts();
    QFont f;
    // Qt takes a glyph from the second family when the first lacks it. The language is read at
    // each call, so a font made before a language change keeps the old CJK family and must be made
    // again.
    f.setFamilies({roundedFamily(), cjkFamily(styleSource().language())});
    f.setPointSizeF(fontPointSize(points));
    f.setWeight(QFont::Weight(qtWeight(weight)));
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

QFont plainFont(qreal points, Weight weight)
{
    return roundedFont(points, weight);
}

QFont symbolFont(qreal points)
{
    loadFonts();
    QFont f(symbolFamily());
    f.setPointSizeF(fontPointSize(points));
    // Keeps Qt from filling in a glyph the icon font lacks from some other font.
    f.setStyleStrategy(QFont::NoFontMerging);
    return f;
}

} // namespace kit
