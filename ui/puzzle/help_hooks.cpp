// The process-wide help hooks.
#include "ui/puzzle/help_hooks.h"

namespace puzzle {

HelpHooks& helpHooks()
{
    static HelpHooks hooks;
    return hooks;
}

}  // namespace puzzle
