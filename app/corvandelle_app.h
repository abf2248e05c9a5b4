// The application object: it creates the updater, the main window with its
// menu bar (About, Check for Updates…, Settings… with Ctrl+, and Quit) and, on
// demand, the one settings window; and it runs the start-up task that brings
// the music in line with the settings and the main window to the front and
// starts the daily background update check.
#pragma once

#include "app/screen_factory.h"

#include <QObject>
#include <QPointer>

#include <memory>

struct AppContext;
class MainWindow;
class QAction;
class SettingsWindow;
class Updater;

class CorvandelleApp : public QObject {
    Q_OBJECT
  public:
    CorvandelleApp(AppContext& context, ScreenFactory screens, QObject* parent = nullptr);
    ~CorvandelleApp() override;

    // Shows the main window and queues the start-up task.
    void start();

    MainWindow* mainWindow() const { return m_main.get(); }
    SettingsWindow* settingsWindow() const;
    Updater& updater() const { return *m_updater; }
    QAction* checkForUpdatesAction() const { return m_checkAction; }

    // Opens the settings window, or brings the open one to the front.
    void openSettingsWindow();
    void showAbout();

  private:
    void buildMenus();
    // The menu items' texts in the language in force.
    void nameMenuItems();
    // The update item works only with a feed and while no requested check runs.
    void refreshCheckAction(bool canCheck);
    void startUpTask();

    AppContext& m_context;
    ScreenFactory m_screens;
    std::unique_ptr<Updater> m_updater;
    std::unique_ptr<MainWindow> m_main;
    QPointer<SettingsWindow> m_settingsWindow;
    QAction* m_aboutAction = nullptr;
    QAction* m_checkAction = nullptr;
    QAction* m_settingsAction = nullptr;
    QAction* m_quitAction = nullptr;
};
