// The main window's content, size and activation.
#include "app/main_window.h"

#include "app/localized_root.h"
#include "app/root_view.h"

#include <QApplication>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>

// Wraps a RootView factory in a LocalizedRoot and keeps the root's minimum size in step with its
// content, refitting after each rebuild. Showing the window starts a short timer that ends in
// activateIfFree.
MainWindow::MainWindow(AppContext& context, const ScreenFactory& screens, QWidget* parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("mainWindow"));
    setWindowTitle(QStringLiteral("Tumbleward"));
    m_root = new LocalizedRoot(
        context, [&context, &screens](QWidget* p) { return new RootView(context, screens, p); },
        LocalizedRoot::SettingsSheet::shown, this);
    setCentralWidget(m_root);
    connect(m_root, &LocalizedRoot::rebuilt, this, &MainWindow::fitMinimumSize);
    fitMinimumSize();
    QSize size(DEFAULT_WIDTH, DEFAULT_HEIGHT);
    // With 1280 × 800 available, the default 760 × 900 becomes 760 × 800.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableSize());
    resize(size.expandedTo(minimumSize()));
}

void MainWindow::fitMinimumSize()
{
    // The screen's own minimum, but never beyond what the display can show.
    QSize wanted = m_root->minimumSizeHint();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        wanted = wanted.boundedTo(screen->availableSize());
    m_root->setMinimumSize(wanted);
}

void MainWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // Spontaneous show events come from the window system, such as a restore from minimised, and
    // don't start the timer.
    if (event->spontaneous())
        return;
    QTimer::singleShot(ACTIVATION_DELAY_MS, this, &MainWindow::activateIfFree);
}

void MainWindow::activateIfFree()
{
    // Checked when the timer fires, not when the window was shown; null means no window of this
    // application is active, so activation goes ahead.
    QWidget* active = QApplication::activeWindow();
    if (active && active != this)
        return;
    raise();
    activateWindow();
}
