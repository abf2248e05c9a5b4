// PlayServices: what every play session and play screen reads of the player (the settings, the bot's
// settings and the progress). Each of their Services structs starts with it, adding what it needs more.
#pragma once

class AppSettings;
class BotSettings;
class Progress;

struct PlayServices {
    AppSettings& settings;
    BotSettings& bot;
    Progress& progress;
};
