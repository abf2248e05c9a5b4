// The lines the code under test tells on stderr through Qt's warnings, caught
// (and kept off the test's own output) for as long as the object lives.
#pragma once

#include <QMutex>
#include <QString>
#include <QStringList>
#include <QtGlobal>

class WarningLines {
  public:
    WarningLines()
    {
        {
            const QMutexLocker lock(&mutex());
            caught().clear();
        }
        m_previous = qInstallMessageHandler(&WarningLines::take);
    }
    ~WarningLines() { qInstallMessageHandler(m_previous); }
    WarningLines(const WarningLines&) = delete;
    WarningLines& operator=(const WarningLines&) = delete;

    // The lines that start with the file's name, in the order they were told.
    QStringList naming(const QString& file) const
    {
        const QMutexLocker lock(&mutex());
        QStringList out;
        for (const QString& line : caught()) {
            if (line.startsWith(file + QStringLiteral(": ")))
                out << line;
        }
        return out;
    }
    QStringList all() const
    {
        const QMutexLocker lock(&mutex());
        return caught();
    }

  private:
    static QMutex& mutex()
    {
        static QMutex m;
        return m;
    }
    static QStringList& caught()
    {
        static QStringList lines;
        return lines;
    }
    static void take(QtMsgType type, const QMessageLogContext&, const QString& message)
    {
        if (type != QtWarningMsg)
            return;
        const QMutexLocker lock(&mutex());
        caught() << message;
    }

    QtMessageHandler m_previous = nullptr;
};
