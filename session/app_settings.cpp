// Loading, writing and presets of the app settings, and the language resolution.
#include "session/app_settings.h"

#include "session/language.h"
#include "session/progress.h"
#include "session/sqlite_key_value_store.h"

#include <QLocale>

namespace {

// Keys are plain Latin-1 constants, while the store takes QString. The same helper also turns
// SYSTEM_LANGUAGE into the default language setting.
QString key(const char* k)
{
    return QString::fromLatin1(k);
}
// The length is passed along because a string_view need not end in a null character.
QString text(std::string_view v)
{
    return QString::fromLatin1(v.data(), qsizetype(v.size()));
}

// Indexed by the enum's numeric value in rawValue, so the order here must follow the enumerators.
// These strings are also what the store holds, so changing one makes settings already saved under
// it unrecognised.
constexpr std::array<std::string_view, 3> SKILL_RAW = {"gentle", "standard", "expert"};
constexpr std::array<std::string_view, 2> BLOCKS_MODE_RAW = {"endless", "adventure"};
constexpr std::string_view GATES_RAW = "puzzle"; // homeMode on the Gates side

// Gives nullopt both for a missing entry and for text that is no Blocks mode, such as "puzzle".
// homeSide and blocksMode rely on that to tell the two sides apart.
std::optional<AppSettings::BlocksMode> blocksModeFromRaw(const std::optional<QString>& raw)
{
    for (AppSettings::BlocksMode mode : AppSettings::ALL_BLOCKS_MODES) {
        if (raw && *raw == text(AppSettings::rawValue(mode)))
            return mode;
    }
    return std::nullopt;
}

// Two-letter codes the interface speaks, in the order they are tested.
constexpr std::array<const char*, 8> PLAIN_LANGUAGES = {"en", "es", "fr", "de", "it", "ja", "ko", "ru"};

// A locale name such as "zh_TW.UTF-8" or "sr@latin" as a lower-case tag "zh-tw".
QString normalizedTag(const QString& entry)
{
    // Cuts at the dot first and then at the @, so "de_DE.UTF-8@euro" becomes "de_DE" and ends as
    // "de-de". A name without either mark passes through whole.
    QString tag = entry.section(QLatin1Char('.'), 0, 0).section(QLatin1Char('@'), 0, 0);
    return tag.replace(QLatin1Char('_'), QLatin1Char('-')).toLower();
}

// Matches by prefix on the normalized tag, so a region does not matter: "fr_CA" gives "fr" and
// "pt_PT" gives "pt-BR". Chinese is split by script or region before the plain codes are tried.
std::optional<QString> supportedLanguage(const QString& entry)
{
    const QString tag = normalizedTag(entry);
    if (tag.startsWith(QLatin1String("zh"))) {
        // Either an explicit script or one of three regions selects Traditional: "zh-hant-sg" and
        // "zh-hk" do, while bare "zh" and "zh-cn" fall to Simplified.
        const bool traditional =
            tag.contains(QLatin1String("hant")) || tag.startsWith(QLatin1String("zh-tw")) ||
            tag.startsWith(QLatin1String("zh-hk")) || tag.startsWith(QLatin1String("zh-mo"));
        return QString::fromLatin1(traditional ? "zh-Hant" : "zh-Hans");
    }
    if (tag.startsWith(QLatin1String("pt")))
        return QStringLiteral("pt-BR");
    for (const char* code : PLAIN_LANGUAGES) {
        if (tag.startsWith(QLatin1String(code)))
            return QString::fromLatin1(code);
    }
    return std::nullopt;
}

} // namespace

std::string_view AppSettings::rawValue(Skill skill)
{
    return SKILL_RAW[static_cast<std::size_t>(skill)];
}

std::optional<AppSettings::Skill> AppSettings::skillFromRaw(std::string_view raw)
{
    for (Skill s : ALL_SKILLS) {
        if (rawValue(s) == raw)
            return s;
    }
    return std::nullopt;
}

std::string_view AppSettings::rawValue(BlocksMode mode)
{
    return BLOCKS_MODE_RAW[static_cast<std::size_t>(mode)];
}

AppSettings::AppSettings(KeyValueStore& store, Progress* progress, LanguageSource preferredLanguages,
                         QObject* parent)
    : QObject(parent), m_store(store), m_progress(progress),
      m_preferredLanguages(std::move(preferredLanguages))
{
    // Runs last because it needs the store and the language source, both set in the initializer
    // list.
    load();
}

AppSettings& AppSettings::shared()
{
    // Built on the first call and never deleted, so references to it stay valid until the process
    // ends.
    static auto* instance = new AppSettings(SqliteKeyValueStore::shared(), &Progress::shared());
    return *instance;
}

// Fills the fields directly, without signals or writes to the store. The look has to be read
// before calm and wideAssist, whose defaults depend on it: with seniors stored and neither flag
// present, both come out true.
void AppSettings::load()
{
    m_sound = m_store.boolValue(key(Keys::sound), true);
    m_music = m_store.boolValue(key(Keys::music), true);
    m_relax = m_store.boolValue(key(Keys::relax), false);
    m_openAll = m_store.boolValue(key(Keys::openAll), false);
    m_language = m_store.stringValue(key(Keys::language)).value_or(key(SYSTEM_LANGUAGE));
    // Only the exact raw values count; anything else is the young look.
    const QString lookText = m_store.stringValue(key(Keys::look)).value_or(QString());
    m_look = looks::fromRaw(lookText.toStdString()).value_or(Look::young);
    m_calm = m_store.boolValue(key(Keys::calm), m_look == Look::seniors);
    m_wideAssist = m_store.boolValue(key(Keys::wideAssist), m_look != Look::young);
    m_haptics = m_store.boolValue(key(Keys::haptics), true);
    m_symbols = m_store.boolValue(key(Keys::symbols), true);
    const QString skillText = m_store.stringValue(key(Keys::skill)).value_or(QString());
    m_skill = skillFromRaw(skillText.toStdString()).value_or(Skill::standard);
    setCurrentLook(m_look);
    setCurrentLanguage(resolveLanguage(m_language).toStdString());
}

// The shared path of the simple switches. The field changes before the signal, so a listener that
// calls the getter sees the new value, but the store is written only after the listeners have run.
void AppSettings::setFlag(bool& field, bool value, const char* k, void (AppSettings::*signal)(bool))
{
    field = value;
    Q_EMIT(this->*signal)(value);
    m_store.setBool(key(k), value);
}

void AppSettings::setSound(bool on)
{
    setFlag(m_sound, on, Keys::sound, &AppSettings::soundChanged);
}
void AppSettings::setRelax(bool on)
{
    setFlag(m_relax, on, Keys::relax, &AppSettings::relaxChanged);
}
void AppSettings::setSymbols(bool on)
{
    setFlag(m_symbols, on, Keys::symbols, &AppSettings::symbolsChanged);
}
void AppSettings::setOpenAll(bool on)
{
    setFlag(m_openAll, on, Keys::openAll, &AppSettings::openAllChanged);
}
void AppSettings::setCalm(bool on)
{
    setFlag(m_calm, on, Keys::calm, &AppSettings::calmChanged);
}

void AppSettings::setWideAssist(bool on)
{
    setFlag(m_wideAssist, on, Keys::wideAssist, &AppSettings::wideAssistChanged);
}

void AppSettings::setMusic(bool on)
{
    // The sound engine listens to musicChanged and brings the music in line.
    m_music = on;
    m_store.setBool(key(Keys::music), on);
    Q_EMIT musicChanged(on);
}

void AppSettings::setShowSettings(bool show)
{
    m_showSettings = show;
    Q_EMIT showSettingsChanged(show);
}

void AppSettings::setSkill(Skill skill)
{
    m_skill = skill;
    Q_EMIT skillChanged(skill);
    m_store.setString(key(Keys::skill), text(rawValue(skill)));
    m_store.setBool(key(Keys::skillChosen), true);
}

void AppSettings::setLook(Look look)
{
    // Listeners (views, the sound engine's cross-fade) read currentLook, so it moves first.
    m_look = look;
    m_store.setString(key(Keys::look), text(looks::rawValue(look)));
    setCurrentLook(look);
    Q_EMIT lookChanged(look);
}

void AppSettings::setLanguage(const QString& language)
{
    // Keeps the setting as chosen, possibly "system", while currentLanguage gets the resolved
    // code. It moves before the signal so that listeners already find the new language in force.
    m_language = language;
    m_store.setString(key(Keys::language), language);
    setCurrentLanguage(resolveLanguage(language).toStdString());
    Q_EMIT languageChanged(language);
}

// Goes through the public setters, so each preset value is stored and announced, replacing earlier
// choices. Seniors gives relax, symbols, calm and wide assist on with gentle skill; young gives
// only symbols on, with standard skill. Sound, music and openAll stay as they are.
void AppSettings::chooseLook(Look look)
{
    const bool plain = look == Look::young;
    setLook(look);
    setRelax(!plain);
    setSymbols(true);
    setCalm(look == Look::seniors);
    setWideAssist(!plain);
    setSkill(plain ? Skill::standard : Skill::gentle);
    if (look == Look::seniors && m_progress)
        m_progress->clearTutorialSeen();
    m_store.setBool(key(Keys::lookChosen), true);
}

// The order of preference decides: {"nl", "fr-CA", "de"} gives "fr", since "nl" is not supported.
// An explicit setting is returned without a check, and a list with no match, or an empty one,
// gives "en".
QString AppSettings::resolveLanguage(const QString& setting, const QStringList& preferred)
{
    if (setting != QLatin1String(SYSTEM_LANGUAGE))
        return setting;
    for (const QString& entry : preferred) {
        if (auto code = supportedLanguage(entry))
            return *code;
    }
    return QStringLiteral("en");
}

QString AppSettings::resolveLanguage(const QString& setting) const
{
    return resolveLanguage(setting,
                           m_preferredLanguages ? m_preferredLanguages() : systemPreferredLanguages());
}

QStringList AppSettings::systemPreferredLanguages()
{
    return QLocale::system().uiLanguages();
}

AppSettings::HomeSide AppSettings::homeSide() const
{
    // Anything but a Blocks mode, "puzzle" among it, is the Gates side.
    return blocksModeFromRaw(m_store.stringValue(key(Keys::homeMode))) ? HomeSide::blocks : HomeSide::gates;
}

// homeMode wins while it names a Blocks mode; on the Gates side it holds "puzzle", so the
// remembered homeBlocksMode answers instead.
AppSettings::BlocksMode AppSettings::blocksMode() const
{
    if (const auto shown = blocksModeFromRaw(m_store.stringValue(key(Keys::homeMode))))
        return *shown;
    return blocksModeFromRaw(m_store.stringValue(key(Keys::homeBlocksMode))).value_or(BlocksMode::endless);
}

bool AppSettings::lookChosen() const
{
    return m_store.boolValue(key(Keys::lookChosen), false);
}

void AppSettings::setHomeSide(HomeSide side)
{
    // blocksMode() is read before homeMode is overwritten. After setBlocksMode(adventure), going
    // to Gates stores "puzzle" and leaves homeBlocksMode alone, so going back to Blocks stores
    // "adventure" again.
    const std::string_view raw = side == HomeSide::gates ? GATES_RAW : rawValue(blocksMode());
    m_store.setString(key(Keys::homeMode), text(raw));
}

void AppSettings::setBlocksMode(BlocksMode mode)
{
    // Both keys are written together, so the mode survives a later switch to Gates, which replaces
    // only homeMode.
    m_store.setString(key(Keys::homeMode), text(rawValue(mode)));
    m_store.setString(key(Keys::homeBlocksMode), text(rawValue(mode)));
}
