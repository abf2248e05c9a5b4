// One running copy of the game per player data folder, so two copies never
// write over each other's progress. The first start holds a lock file in the
// folder and listens on a local socket named after the folder; a later start
// finds the lock taken, asks the running copy to come to the front and leaves
// before it opens the store.
#pragma once

#include <QObject>
#include <QString>

#include <memory>

class QLocalServer;
class QLockFile;

class SingleCopy : public QObject {
    Q_OBJECT
  public:
    static constexpr const char* LOCK_FILE = "Tumbleward.lock";

    explicit SingleCopy(QString dataFolder, QObject* parent = nullptr);
    ~SingleCopy() override;

    // Takes the folder for this process; false when a running copy holds it. In a
    // folder that cannot be written no copy can save, so that start goes on unlocked.
    bool claim();
    // Asks the copy that holds the folder to come to the front; false when it does not answer.
    bool askRunningCopyToShow(int waitMs = 3000) const;

  Q_SIGNALS:
    // A later start asked this copy to come to the front.
    void showRequested();

  private:
    QString serverName() const;
    void answer();

    QString m_folder;
    std::unique_ptr<QLockFile> m_lock;
    std::unique_ptr<QLocalServer> m_server;
};
