// The process entry: the Qt application with the interface's fonts and dark
// colours, then the game's application object.
#include "app/app_context.h"
#include "app/corvandelle_app.h"
#include "app/main_window.h"
#include "app/screen_factory.h"
#include "session/localization.h"
#include "session/sqlite_key_value_store.h"
#include "ui/kit/accessibility.h"
#include "ui/kit/desktop_settings.h"
#include "ui/kit/fonts.h"

#include <QApplication>
#include <QIcon>
#include <QMessageBox>
#include <QPalette>
#include <QStyleFactory>
#include <QTimer>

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

// A change that cannot reach the disk is told once, in the player's language;
// the game goes on with it in memory. Queued, so no operation is interrupted.
void tellWhenSavingFails(SqliteKeyValueStore& store, QWidget* window)
{
    const auto tell = [window] {
        auto* box = new QMessageBox(QMessageBox::Warning, QApplication::applicationDisplayName(),
                                    l10n::qtr("saveFailed"), QMessageBox::Ok, window);
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->open();
    };
    QObject::connect(&store, &SqliteKeyValueStore::savingFailed, window, tell, Qt::QueuedConnection);
    if (!store.allWritten())
        QTimer::singleShot(0, window, tell); // failed while the shared objects loaded
}

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    kit::installAccessibility();
    QApplication::setApplicationName(QStringLiteral("Tumbleward"));
    QApplication::setApplicationDisplayName(QStringLiteral("Tumbleward"));
    QApplication::setApplicationVersion(QStringLiteral(CORVANDELLE_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("corvandelle"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/corvandelle/corvandelle-256.png")));
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setPalette(darkPalette());
    kit::loadFonts();
    // Reduce motion and the text size come from the desktop, read in the background.
    kit::DesktopSettings::shared().load();

    CorvandelleApp game(AppContext::shared(), ScreenFactory::standard());
    tellWhenSavingFails(SqliteKeyValueStore::shared(), game.mainWindow());
    game.start();
    return QApplication::exec();
}
