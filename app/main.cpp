// The process entry: the Qt application with the interface's fonts and dark
// colours; a start while another copy runs on the same player data hands over
// to it and leaves before the store is opened; else the game's application object.
#include "app/app_context.h"
#include "app/corvandelle_app.h"
#include "app/main_window.h"
#include "app/screen_factory.h"
#include "app/single_copy.h"
#include "app/store_notices.h"
#include "session/app_settings.h"
#include "session/localization.h"
#include "session/sqlite_key_value_store.h"
#include "ui/kit/accessibility.h"
#include "ui/kit/desktop_settings.h"
#include "ui/kit/fonts.h"
#include "ui/kit/frame_probe.h"
#include "ui/kit/image_buffers.h"
#include "ui/kit/repaint_pacer.h"
#include "ui/settings/app_version.h"
#include "ui/theme/look_style.h"

#include <QApplication>
#include <QFileInfo>
#include <QIcon>
#include <QMessageBox>
#include <QPalette>
#include <QStyleFactory>
#include <cstdio>

namespace {

// The interface is always dark; the platform's own controls (menus, dialogs) follow.
QPalette darkPalette()
{
    QPalette p;
    const QColor window(34, 38, 58);
    const QColor base(24, 27, 43);
    const QColor text(236, 238, 248);
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::AlternateBase, window);
    p.setColor(QPalette::ToolTipBase, base);
    p.setColor(QPalette::ToolTipText, text);
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Button, QColor(52, 58, 88));
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::Highlight, QColor(214, 177, 104));
    p.setColor(QPalette::HighlightedText, QColor(30, 22, 10));
    p.setColor(QPalette::Disabled, QPalette::Text, QColor(130, 134, 150));
    p.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(130, 134, 150));
    p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(130, 134, 150));
    return p;
}

// The copy that runs could not be reached: said in the desktop's language, as
// the player's own setting lives in the store this start must not open.
int tellAlreadyRunning()
{
    const QString language = AppSettings::resolveLanguage(QString::fromLatin1(AppSettings::SYSTEM_LANGUAGE),
                                                          AppSettings::systemPreferredLanguages());
    const QString text = QString::fromStdString(
        l10n::lookup(l10n::translationTable(), language.toStdString(), "alreadyRunning"));
    std::fprintf(stderr, "%s\n", text.toUtf8().constData());
    std::fflush(stderr);
    QMessageBox::information(nullptr, QApplication::applicationDisplayName(), text);
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    kit::keepLargeBuffersApart();
    QApplication application(argc, argv);
    kit::keepLargeBuffersApart(application.devicePixelRatio());
    kit::installAccessibility();
    QApplication::setApplicationName(QStringLiteral("Tumbleward"));
    QApplication::setApplicationDisplayName(QStringLiteral("Tumbleward"));
    QApplication::setApplicationVersion(QString::fromLatin1(appinfo::VERSION));
    QApplication::setDesktopFileName(QStringLiteral("corvandelle"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/corvandelle/corvandelle-256.png")));
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setPalette(darkPalette());
    kit::loadFonts();
    theme::LookStyle::install();
    SingleCopy copy(QFileInfo(SqliteKeyValueStore::defaultFilePath()).absolutePath());
    if (!copy.claim())
        return copy.askRunningCopyToShow() ? 0 : tellAlreadyRunning();
    kit::RepaintPacer::install();
    // After the pacer, so the probe sees a repaint request first and times the pacer's decision with it.
    kit::FrameProbe::installFromEnvironment();
    // Reduce motion and the text size come from the desktop, read in the background.
    kit::DesktopSettings::shared().load();

    CorvandelleApp game(AppContext::shared(), ScreenFactory::standard());
    store_notices::tellThePlayer(SqliteKeyValueStore::shared(), game.mainWindow());
    QObject::connect(&copy, &SingleCopy::showRequested, game.mainWindow(), [window = game.mainWindow()] {
        window->showNormal();
        window->raise();
        window->activateWindow();
    });
    game.start();
    return QApplication::exec();
}
