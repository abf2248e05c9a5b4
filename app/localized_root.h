// The wrapper around each window's content that applies the language and the
// look: when either setting changes it builds its whole content again, so
// every screen starts afresh in the new language and look. The rebuild waits
// for the end of the event that changed the setting, so the control that
// changed it is never destroyed inside its own handler. The main window's root
// also presents the settings screen as a sheet while AppSettings.showSettings
// is true; the sheet lies outside the rebuilt content and stays up across a
// rebuild. The settings window's root has no such sheet.
#pragma once

#include "ui/kit/deferred_call.h"
#include <QWidget>

#include <functional>

struct AppContext;
class SettingsView;
namespace kit {
class Overlay;
}

class LocalizedRoot : public QWidget {
    Q_OBJECT
  public:
    using ContentFactory = std::function<QWidget*(QWidget* parent)>;
    enum class SettingsSheet { none, shown };

    LocalizedRoot(AppContext& context, ContentFactory content, SettingsSheet sheet,
                  QWidget* parent = nullptr);

    QWidget* content() const { return m_content; }
    // The language setting followed by the look's raw name ("systemyoung", "deseniors").
    QString identity() const;
    SettingsView* settingsSheet() const;

    void flush(); // runs a waiting rebuild at once

    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

  Q_SIGNALS:
    void rebuilt();

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void settingsMayHaveChanged();
    void rebuild();
    void showSettingsChanged(bool show);

    AppContext& m_context;
    ContentFactory m_factory;
    bool m_hasSheet;
    QWidget* m_content = nullptr;
    QString m_identity;
    kit::DeferredCall m_rebuild{this, [this] { rebuild(); }};
    kit::Overlay* m_sheet = nullptr;
};
