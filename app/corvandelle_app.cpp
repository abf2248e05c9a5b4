// Windows, menus and start-up of the application.
#include "app/corvandelle_app.h"

#include "app/app_context.h"
#include "app/main_window.h"
#include "app/settings_window.h"
#include "app/updater.h"
#include "session/app_settings.h"
#include "session/localization.h"
#include "session/sound_engine.h"
#include "ui/settings/app_version.h"

#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTimer>

#ifndef CORVANDELLE_UPDATE_FEED_URL
#define CORVANDELLE_UPDATE_FEED_URL ""
#endif

CorvandelleApp::CorvandelleApp(AppContext& context, ScreenFactory screens, QObject* parent)
    : QObject(parent), m_context(context), m_screens(std::move(screens))
{
    m_updater = std::make_unique<Updater>(context.store, QString::fromLatin1(appinfo::VERSION),
                                          QStringLiteral(CORVANDELLE_UPDATE_FEED_URL));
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
    // The menu's own title is the program's name in every language.
    QMenu* menu = m_main->menuBar()->addMenu(QStringLiteral("Tumbleward"));
    menu->setObjectName(QStringLiteral("appMenu"));
    m_aboutAction = menu->addAction(QString(), this, &CorvandelleApp::showAbout);
    m_aboutAction->setObjectName(QStringLiteral("about"));
    m_aboutAction->setMenuRole(QAction::AboutRole);
    // The update command stands right after About.
    m_checkAction = menu->addAction(QString(), m_updater.get(), &Updater::checkForUpdates);
    m_checkAction->setObjectName(QStringLiteral("checkForUpdates"));
    m_checkAction->setMenuRole(QAction::ApplicationSpecificRole);
    connect(m_updater.get(), &Updater::canCheckForUpdatesChanged, m_checkAction,
            [this](bool can) { refreshCheckAction(can); });
    menu->addSeparator();
    m_settingsAction = menu->addAction(QString(), this, &CorvandelleApp::openSettingsWindow);
    m_settingsAction->setObjectName(QStringLiteral("settings"));
    m_settingsAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Comma));
    m_settingsAction->setMenuRole(QAction::PreferencesRole);
    menu->addSeparator();
    m_quitAction = menu->addAction(QString(), qApp, &QCoreApplication::quit);
    m_quitAction->setObjectName(QStringLiteral("quit"));
    // Spelled out: the platform's standard Quit key is empty under some desktops.
    m_quitAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    m_quitAction->setMenuRole(QAction::QuitRole);
    nameMenuItems();
    connect(&m_context.settings, &AppSettings::languageChanged, this, &CorvandelleApp::nameMenuItems);
}

void CorvandelleApp::nameMenuItems()
{
    // An ellipsis marks the items that open a window before anything happens.
    const QString more = QStringLiteral("\u2026");
    m_aboutAction->setText(l10n::qtr("aboutGame"));
    // Without a feed the game is updated with the package it came from, and the item says so.
    const bool feed = m_updater->hasFeed();
    m_checkAction->setText(feed ? l10n::qtr("checkForUpdates") + more : l10n::qtr("updatesFromPackage"));
    refreshCheckAction(m_updater->canCheckForUpdates());
    m_settingsAction->setText(l10n::qtr("settings") + more);
    m_quitAction->setText(l10n::qtr("quitGame"));
}

void CorvandelleApp::refreshCheckAction(bool canCheck)
{
    m_checkAction->setEnabled(canCheck && m_updater->hasFeed());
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
    m_updater->checkInBackground(QDateTime::currentDateTimeUtc());
}

void CorvandelleApp::openSettingsWindow()
{
    if (!m_settingsWindow) {
        m_settingsWindow = new SettingsWindow(m_context);
        m_settingsWindow->setAttribute(Qt::WA_DeleteOnClose);
        // The window-wide commands answer their keys in this window too.
        m_settingsWindow->addAction(m_quitAction);
    }
    m_settingsWindow->show();
    m_settingsWindow->raise();
    m_settingsWindow->activateWindow();
}

void CorvandelleApp::showAbout()
{
    QMessageBox::about(m_main.get(), l10n::qtr("aboutGame"),
                       QStringLiteral("Tumbleward %1\n\n").arg(QString::fromLatin1(appinfo::VERSION)) +
                           l10n::qtr("tagline"));
}
