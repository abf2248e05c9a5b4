// Storage of the language in force; English until the settings are loaded.
#include "session/language.h"

namespace {
std::string& languageSlot()
{
    static std::string code = "en";
    return code;
}
} // namespace

const std::string& currentLanguage()
{
    return languageSlot();
}
void setCurrentLanguage(std::string code)
{
    languageSlot() = std::move(code);
}
