// Rebuilding on a language or look change, and the settings sheet.
#include "app/localized_root.h"

#include "app/app_context.h"
#include "session/app_settings.h"
#include "session/localization.h"
#include "session/look.h"
#include "ui/kit/accessibility.h"
#include "ui/kit/overlay.h"
#include "ui/kit/tab_navigation.h"
#include "ui/settings/settings_view.h"

#include <QTimer>

// Settings signals go to settingsMayHaveChanged, which compares identity strings and schedules a
// deferred rebuild; rebuild swaps in content from the factory, carries the keyboard focus over and
// emits rebuilt. The sheet follows the showSettings setting: requests to close it only write the
// setting, and showSettingsChanged creates or dismisses the overlay in answer. The constructor
// builds the first content at once and opens the sheet itself if the setting is already true.
LocalizedRoot::LocalizedRoot(AppContext& context, ContentFactory content, SettingsSheet sheet,
                             QWidget* parent)
    : QWidget(parent), m_context(context), m_factory(std::move(content)),
      m_hasSheet(sheet == SettingsSheet::shown)
{
    kit::setLayerHost(this);
    connect(&context.settings, &AppSettings::languageChanged, this, &LocalizedRoot::settingsMayHaveChanged);
    connect(&context.settings, &AppSettings::lookChanged, this, &LocalizedRoot::settingsMayHaveChanged);
    if (m_hasSheet) {
        connect(&context.settings, &AppSettings::showSettingsChanged, this,
                &LocalizedRoot::showSettingsChanged);
    }
    rebuild();
    if (m_hasSheet && context.settings.showSettings())
        showSettingsChanged(true);
}

QString LocalizedRoot::identity() const
{
    const auto look = looks::rawValue(m_context.settings.look());
    return m_context.settings.language() + QString::fromLatin1(look.data(), qsizetype(look.size()));
}

SettingsView* LocalizedRoot::settingsSheet() const
{
    return m_sheet ? qobject_cast<SettingsView*>(m_sheet->panel()) : nullptr;
}

void LocalizedRoot::settingsMayHaveChanged()
{
    // Setters publish on every set; only a new identity rebuilds.
    if (identity() != m_identity)
        m_rebuild.schedule();
}

void LocalizedRoot::flush()
{
    m_rebuild.flush();
}

void LocalizedRoot::rebuild()
{
    m_rebuild.cancel();
    // Recorded before the factory runs, so a setting that changes during the build differs from it
    // and schedules another rebuild.
    m_identity = identity();
    kit::FocusPlace focused;
    if (m_content) {
        // Read before hide(), because Qt moves the focus away from a widget being hidden.
        focused = kit::focusPlace(m_content);
        m_content->hide();
        m_content->deleteLater();
    }
    m_content = m_factory(this);
    m_content->setGeometry(rect());
    m_content->show();
    // A new look or language keeps the keyboard on the control that chose it.
    kit::restoreFocus(m_content, focused);
    // The new content is a younger child and would otherwise be stacked over the open sheet.
    if (m_sheet)
        m_sheet->raise();
    updateGeometry();
    // Emitted last, so that listeners measuring this widget get the size hints of the new content.
    Q_EMIT rebuilt();
}

void LocalizedRoot::resizeEvent(QResizeEvent*)
{
    if (m_content)
        m_content->setGeometry(rect());
}

QSize LocalizedRoot::minimumSizeHint() const
{
    // Takes the larger value per dimension: a set minimum of 400 × 300 and a hint of 350 × 500
    // give 400 × 500.
    return m_content ? m_content->minimumSize().expandedTo(m_content->minimumSizeHint()) : QSize();
}

QSize LocalizedRoot::sizeHint() const
{
    return m_content ? m_content->sizeHint() : QWidget::sizeHint();
}

void LocalizedRoot::showSettingsChanged(bool show)
{
    if (show && !m_sheet) {
        m_sheet = new kit::Overlay(this);
        m_sheet->setObjectName(QStringLiteral("settingsSheet"));
        m_sheet->setSheetStyle(true);
        m_sheet->setDimColor(QColor(0, 0, 0, 140));
        auto* view = new SettingsView(m_context.settings, m_context.bot, m_context.progress,
                                      [this] { m_context.settings.setShowSettings(false); });
        // Readers hear the sheet by its title, in the language it shows: it stays up across a change of it.
        const auto name = [view] { view->setAccessibleName(l10n::qtr("settings")); };
        name();
        // With the view as context object, the connection ends when the view is destroyed.
        connect(this, &LocalizedRoot::rebuilt, view, name);
        m_sheet->setPanel(view, 560, 16);
        // Escape or a click outside ends the sheet the same way "done" does.
        connect(m_sheet, &kit::Overlay::dismissRequested, this,
                [this] { m_context.settings.setShowSettings(false); });
        m_sheet->present();
    } else if (!show && m_sheet) {
        kit::Overlay* closing = m_sheet;
        // Cleared before the dismissal, so settingsSheet() returns null at once and a new show
        // request during the closing creates a fresh overlay.
        m_sheet = nullptr;
        connect(closing, &kit::Overlay::dismissed, closing, &QObject::deleteLater);
        closing->dismiss();
    }
}
