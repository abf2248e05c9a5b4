// Tells whoever installed the game about a content file (the level file is told
// by its bank; sounds, pictures, fonts here) that is missing or cannot be
// decoded: one line on stderr naming the file, once for the whole run, however
// often the game asks for it again.
#pragma once

#include <QString>

namespace content_problems {

// "<file>: <problem>", unless that very line was told before.
void tell(const QString& file, const QString& problem);

} // namespace content_problems
