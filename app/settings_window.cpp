// The settings window's frame.
#include "app/settings_window.h"

#include "app/app_context.h"
#include "app/localized_root.h"
#include "session/localization.h"
#include "ui/kit/accessibility.h"
#include "ui/settings/settings_view.h"

#include <QKeySequence>
#include <QShortcut>
#include <QVBoxLayout>

// Builds a fixed-size top-level window around a LocalizedRoot, handing it a function that makes
// the SettingsView so that the root can call it again for a rebuild. The accessible name is set
// once here and again on each rebuilt signal, because text already handed over does not follow a
// language change.
SettingsWindow::SettingsWindow(AppContext& context, QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("settingsWindow"));
    setWindowTitle(QStringLiteral("Tumbleward"));
    m_root = new LocalizedRoot(
        context,
        [&context](QWidget* p) {
            return new SettingsView(context.settings, context.bot, context.progress, {}, p);
        },
        LocalizedRoot::SettingsSheet::none, this);
    // Screen readers name the window by what it holds, in the language in force.
    kit::setAccessibleRole(this, QAccessible::Window);
    const auto name = [this] { setAccessibleName(l10n::qtr("settings")); };
    name();
    connect(m_root, &LocalizedRoot::rebuilt, this, name);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_root);
    setFixedSize(WIDTH, HEIGHT);
    // WindowShortcut lets either key work whichever control of this window has the focus.
    for (const QKeySequence& keys : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)}) {
        auto* shortcut = new QShortcut(keys, this);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, &QWidget::close);
    }
}
