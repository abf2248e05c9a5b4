// The settings screen: who plays (the look), sound and music, the comfort
// options, the skill, the language and the bot speed, resetting progress, and
// the version. Every control writes through the setter of AppSettings or
// BotSettings, which stores it at once; the screen stores nothing itself. It
// shows a "done" button only when it was given a close callback (the sheet),
// not in the settings window.
#pragma once

#include "ui/kit/deferred_call.h"
#include "ui/kit/overlay.h"
#include <QStringList>
#include <QWidget>

#include <array>
#include <functional>
#include <string_view>
#include <utility>

class AppSettings;
class BotSettings;
class Progress;
class QMenu;
class QScrollArea;
class QVBoxLayout;

class SettingsView : public QWidget {
    Q_OBJECT
  public:
    static constexpr int MIN_WIDTH = 420;
    static constexpr int MIN_HEIGHT = 520;
    // The language menu's entries: the code stored and the language's own name.
    static const std::array<std::pair<std::string_view, const char*>, 11>& languages();
    // The language menu's label for a stored setting.
    static QString languageLabel(const QString& setting);

    SettingsView(AppSettings& settings, BotSettings& bot, Progress& progress, std::function<void()> onClose,
                 QWidget* parent = nullptr);

    bool confirmingReset() const { return m_confirm != nullptr; }
    // The card that asks before the progress goes, while it is up.
    QWidget* resetDialog() const { return m_confirm ? m_confirm->panel() : nullptr; }

    void chooseSkill(int skill);
    void chooseSystemLanguage();
    void chooseLanguage(const QString& code);
    void askReset();
    void resetProgress();

    void flush(); // runs a waiting rebuild at once

    QSize sizeHint() const override { return QSize(480, 2000); }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void scheduleRebuild();
    void rebuild();
    void keepKeyboardInSheet();
    void closeReset(bool confirmed);
    QWidget* buildColumn();
    QWidget* headerRow(QWidget* parent);
    QWidget* lookCard(QWidget* parent);
    QWidget* soundCard(QWidget* parent);
    QWidget* comfortCard(QWidget* parent);
    QWidget* languageCard(QWidget* parent);
    QWidget* resetButton(QWidget* parent);
    QWidget* switchRow(const char* title, const char* note, bool value, void (AppSettings::*set)(bool),
                       const char* name, QWidget* parent);
    QWidget* menuRow(const char* title, const QString& value, const QStringList& items, int current,
                     const std::function<void(int)>& choose, const char* name, QWidget* parent);
    QMenu* choiceMenu(const QStringList& items, int current, const std::function<void(int)>& choose,
                      QWidget* button);

    AppSettings& m_settings;
    BotSettings& m_bot;
    Progress& m_progress;
    std::function<void()> m_onClose;
    QScrollArea* m_scroll = nullptr;
    kit::Overlay* m_confirm = nullptr;
    kit::DeferredCall m_rebuild{this, [this] { rebuild(); }};
};
