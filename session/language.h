// The process-wide language in force: a code such as "en", "de" or "zh-Hant".
// Only AppSettings writes it; the text lookup and date formatting read it.
#pragma once

#include <string>

const std::string& currentLanguage();
void setCurrentLanguage(std::string code); // for AppSettings only
