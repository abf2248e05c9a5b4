// The once-only lines about content files; sounds are decoded on threads of their own.
#include "session/content_problems.h"

#include <QDebug>
#include <QMutex>
#include <QSet>

namespace content_problems {

void tell(const QString& file, const QString& problem)
{
    static QMutex mutex;
    static QSet<QString> told;
    const QString line = file + QStringLiteral(": ") + problem;
    {
        const QMutexLocker lock(&mutex);
        if (told.contains(line))
            return;
        told.insert(line);
    }
    qWarning().noquote() << line;
}

} // namespace content_problems
