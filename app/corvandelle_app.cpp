// Windows, menus and start-up of the application.
#include "app/corvandelle_app.h"

#include "app/app_context.h"
#include "app/main_window.h"
#include "app/settings_window.h"
#include "app/updater.h"
#include "session/sound_engine.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTimer>

#ifndef CORVANDELLE_VERSION
#define CORVANDELLE_VERSION "0"
#endif

CorvandelleApp::CorvandelleApp(AppContext& context, ScreenFactory screens, QObject* parent)
    : QObject(parent), m_context(context), m_screens(std::move(screens))
{
    m_updater = std::make_unique<Updater>(context.store, QStringLiteral(CORVANDELLE_VERSION));
    m_main = std::make_unique<MainWindow>(context, m_screens);
    m_updater->setDialogParent(m_main.get());
    buildMenus();
}

CorvandelleApp::~CorvandelleApp()
{
    delete m_settingsWindow.data();
}

SettingsWindow* CorvandelleApp::settingsWindow() const
{
    return m_settingsWindow.data();
}

void CorvandelleApp::buildMenus()
{
    QMenu* menu = m_main->menuBar()->addMenu(QStringLiteral("Tumbleward"));
    menu->setObjectName(QStringLiteral("appMenu"));
    QAction* about = menu->addAction(QStringLiteral("About Tumbleward"), this, &CorvandelleApp::showAbout);
    about->setObjectName(QStringLiteral("about"));
    about->setMenuRole(QAction::AboutRole);
    // The update command stands right after About.
    m_checkAction = menu->addAction(QStringLiteral("Check for Updates\u2026"), m_updater.get(), &Updater::checkForUpdates);
    m_checkAction->setObjectName(QStringLiteral("checkForUpdates"));
    m_checkAction->setMenuRole(QAction::ApplicationSpecificRole);
    m_checkAction->setEnabled(m_updater->canCheckForUpdates());
    connect(m_updater.get(), &Updater::canCheckForUpdatesChanged, m_checkAction, &QAction::setEnabled);
    menu->addSeparator();
    QAction* settings = menu->addAction(QStringLiteral("Settings\u2026"), this, &CorvandelleApp::openSettingsWindow);
    settings->setObjectName(QStringLiteral("settings"));
    settings->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Comma));
    settings->setMenuRole(QAction::PreferencesRole);
    menu->addSeparator();
    QAction* quit = menu->addAction(QStringLiteral("Quit Tumbleward"), qApp, &QCoreApplication::quit);
    quit->setObjectName(QStringLiteral("quit"));
    quit->setShortcut(QKeySequence::Quit);
    quit->setMenuRole(QAction::QuitRole);
}

void CorvandelleApp::start()
{
    m_main->show();
    // Queued, so it runs once the event loop has started and nothing waits for it.
    QTimer::singleShot(0, this, &CorvandelleApp::startUpTask);
}

void CorvandelleApp::startUpTask()
{
    m_context.sound.updateMusic();
    m_main->activateIfFree();
}

void CorvandelleApp::openSettingsWindow()
{
    if (!m_settingsWindow) {
        m_settingsWindow = new SettingsWindow(m_context);
        m_settingsWindow->setAttribute(Qt::WA_DeleteOnClose);
    }
    m_settingsWindow->show();
    m_settingsWindow->raise();
    m_settingsWindow->activateWindow();
}

void CorvandelleApp::showAbout()
{
    QMessageBox::about(m_main.get(), QStringLiteral("About Tumbleward"),
                       QStringLiteral("Tumbleward %1\n\nSlide the blocks out through their doors.")
                           .arg(QStringLiteral(CORVANDELLE_VERSION)));
}
