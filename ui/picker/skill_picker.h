// The first-run sheet that asks who is playing (the look) and how hard the
// puzzles should be (the skill). Step one offers three look cards; step two
// three skill cards with the chosen skill's description, "let's play" and
// "back". Nothing is stored until "let's play", which applies the look's whole
// preset, then the chosen skill, then tells the home screen it is done.
#pragma once

#include "session/app_settings.h"
#include "ui/kit/deferred_call.h"
#include "ui/kit/face_cache.h"
#include "ui/kit/tab_navigation.h"

#include <QWidget>

#include <functional>
#include <optional>

class QVBoxLayout;

class SkillPicker : public QWidget {
    Q_OBJECT
  public:
    static constexpr int MIN_WIDTH = 460;
    static constexpr int MIN_HEIGHT = 520;

    SkillPicker(AppSettings& settings, std::function<void()> onDone, QWidget* parent = nullptr);

    std::optional<Look> choice() const { return m_choice; }
    AppSettings::Skill skill() const { return m_skill; }

    void choose(Look look);
    void selectSkill(AppSettings::Skill skill);
    void apply();
    void restart();

    QSize sizeHint() const override { return QSize(480, 600); }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void scheduleRebuild();
    void rebuild();
    void keepFocus(const kit::FocusPlace& place);
    void buildLookStep(QVBoxLayout* column, QWidget* parent);
    void buildSkillStep(QVBoxLayout* column, QWidget* parent);

    AppSettings& m_settings;
    std::function<void()> m_onDone;
    std::optional<Look> m_choice;
    AppSettings::Skill m_skill = AppSettings::Skill::standard;
    QWidget* m_content = nullptr;
    kit::FaceCache m_ground;
    kit::DeferredCall m_rebuild{this, [this] { rebuild(); }};
};
