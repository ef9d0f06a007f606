// The day/night game's global state and its start values.
#include "murkorb/globals.h"

#include "murkorb/person.h"

// The three handles start empty: Main loads both sheets and makes the list, and NewGame sets
// CurrentPlayer.
Ref<TImage> SpriteImage;
Ref<TImage> TileImage;
Ref<TList> Entities;
TileGrid Tiles;
Ref<Person> CurrentPlayer;
int32_t LastTickTime = 0;
int32_t NowTime = 0;
float DayAngle = 0.0f;
float Daylight = 0.0f;
int32_t DayNumber = 0;
int32_t MurklerCount = 0;
// Both thresholds start at the Normal level's 595; NewGame copies LevelGrowthThreshold into
// GrowthThreshold, because DestroyOrb lowers GrowthThreshold to 200 during play.
int32_t GrowthThreshold = 595;
int32_t LevelGrowthThreshold = 595;
int32_t Greed = 100;
int32_t Fascination = 100;
int32_t PersonCount = 100;
int32_t MurklerStartCount = 5;
int32_t MurklerSpeed = 1;
int32_t PersonSpeed = 1;
std::u16string LevelName = u"Normal";
std::u16string TickerText = u"Game Started...";
int32_t GameRunning = 0;

void ResetGame() {
    // Contacts may refer to each other; empty them so that the objects are freed.
    if (Entities) {
        for (const Ref<Object>& object : *Entities) {
            if (auto entity = As<Entity>(object)) entity->contact.reset();
        }
    }
    SpriteImage.reset();
    TileImage.reset();
    // The list goes only after the loop above has emptied every contact, so figures that point at
    // each other are released with it.
    Entities.reset();
    Tiles.Fill(TileFloor);
    CurrentPlayer.reset();
    // Each value from here on must match its initializer above, or a reset game would start
    // differently from a fresh program.
    LastTickTime = 0;
    NowTime = 0;
    DayAngle = 0.0f;
    Daylight = 0.0f;
    DayNumber = 0;
    MurklerCount = 0;
    GrowthThreshold = 595;
    LevelGrowthThreshold = 595;
    Greed = 100;
    Fascination = 100;
    PersonCount = 100;
    MurklerStartCount = 5;
    MurklerSpeed = 1;
    PersonSpeed = 1;
    LevelName = u"Normal";
    TickerText = u"Game Started...";
    GameRunning = 0;
}
