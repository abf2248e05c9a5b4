// Every user setting, loaded once from the key-value store, published to the
// views, and written back under its own key on every set (also when unchanged).
// It also owns the two process-wide values that follow from settings: the look
// in force and the language in force.
#pragma once

#include "engine/level_score.h"
#include "session/key_value_store.h"
#include "session/look.h"

#include <QObject>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>
#include <string_view>

class Progress;

class AppSettings : public QObject {
    Q_OBJECT
  public:
    using Skill = ::Skill; // the engine's, which sets each skill's move limit
    static constexpr std::array<Skill, 3> ALL_SKILLS = {Skill::gentle, Skill::standard, Skill::expert};
    static std::string_view rawValue(Skill skill);
    static std::optional<Skill> skillFromRaw(std::string_view raw); // exact match only

    // The keys, one per stored setting, and the two markers written on choices.
    struct Keys {
        static constexpr const char* sound = "sound";
        static constexpr const char* music = "music";
        static constexpr const char* haptics = "haptics";
        static constexpr const char* relax = "relax";
        static constexpr const char* symbols = "symbols";
        static constexpr const char* openAll = "openAll";
        static constexpr const char* skill = "skill";
        static constexpr const char* skillChosen = "skillChosen";
        static constexpr const char* look = "look";
        static constexpr const char* lookChosen = "lookChosen";
        static constexpr const char* calm = "calm";
        static constexpr const char* wideAssist = "wideAssist";
        static constexpr const char* language = "language";
        static constexpr const char* homeMode = "homeMode";
        static constexpr const char* homeBlocksMode = "homeBlocksMode";
    };
    static constexpr const char* SYSTEM_LANGUAGE = "system";

    // The home screen's two switches: the side (Gates, the puzzle, or Blocks) and the Blocks side's mode.
    // They keep their stored form: homeMode holds "puzzle" on the Gates side and the mode's raw value on
    // the Blocks side, homeBlocksMode the last Blocks mode, so the Blocks side comes back to it.
    enum class HomeSide { gates, blocks };
    enum class BlocksMode { endless, adventure };
    static constexpr std::array<BlocksMode, 2> ALL_BLOCKS_MODES = {BlocksMode::endless,
                                                                   BlocksMode::adventure};
    static std::string_view rawValue(BlocksMode mode);

    using LanguageSource = std::function<QStringList()>;

    // progress may be null (then choosing seniors clears no tips); an empty
    // language source reads the user's languages from the locale.
    explicit AppSettings(KeyValueStore& store, Progress* progress = nullptr,
                         LanguageSource preferredLanguages = {}, QObject* parent = nullptr);
    static AppSettings& shared();

    bool sound() const { return m_sound; }
    bool music() const { return m_music; }
    bool haptics() const { return m_haptics; }
    bool relax() const { return m_relax; }
    bool symbols() const { return m_symbols; }
    bool showSettings() const { return m_showSettings; }
    bool openAll() const { return m_openAll; }
    Skill skill() const { return m_skill; }
    Look look() const { return m_look; }
    bool calm() const { return m_calm; }
    bool wideAssist() const { return m_wideAssist; }
    const QString& language() const { return m_language; }
    // Read from the store when asked: only the home reads them, as it builds.
    HomeSide homeSide() const;
    BlocksMode blocksMode() const; // the one shown on the Blocks side, else the one it comes back to
    bool lookChosen() const;       // the first-run picker has been answered

    void setSound(bool on);
    void setMusic(bool on);
    void setRelax(bool on);
    void setSymbols(bool on);
    void setShowSettings(bool show); // not stored
    void setOpenAll(bool on);
    void setSkill(Skill skill); // also writes "skillChosen"
    void setLook(Look look);    // also moves currentLook
    void setCalm(bool on);
    void setWideAssist(bool on);
    void setLanguage(const QString& language); // also moves currentLanguage
    void setHomeSide(HomeSide side);
    void setBlocksMode(BlocksMode mode); // also turns the home to the Blocks side

    // Applies a look with its preset of related settings and marks the look chosen.
    void chooseLook(Look look);
    // The lowest level open to play whatever the stars: 61 for experts, else 1.
    int lowestOpenLevel() const { return m_skill == Skill::expert ? 61 : 1; }

    // The language code to show texts in for a setting: the setting itself
    // unless it is "system", else the first supported preferred language.
    static QString resolveLanguage(const QString& setting, const QStringList& preferred);
    QString resolveLanguage(const QString& setting) const;
    // The user's preferred languages from the locale (LANGUAGE, LC_ALL, LC_MESSAGES, LANG).
    static QStringList systemPreferredLanguages();

  Q_SIGNALS:
    void soundChanged(bool on);
    void musicChanged(bool on);
    void relaxChanged(bool on);
    void symbolsChanged(bool on);
    void showSettingsChanged(bool show);
    void openAllChanged(bool on);
    void skillChanged(AppSettings::Skill skill);
    void lookChanged(Look look);
    void calmChanged(bool on);
    void wideAssistChanged(bool on);
    void languageChanged(const QString& language);

  private:
    void load();
    void setFlag(bool& field, bool value, const char* key, void (AppSettings::*signal)(bool));

    KeyValueStore& m_store;
    Progress* m_progress;
    LanguageSource m_preferredLanguages;

    bool m_sound = true;
    bool m_music = true;
    bool m_haptics = true;
    bool m_relax = false;
    bool m_symbols = true;
    bool m_showSettings = false;
    bool m_openAll = false;
    Skill m_skill = Skill::standard;
    Look m_look = Look::young;
    bool m_calm = false;
    bool m_wideAssist = false;
    QString m_language;
};
