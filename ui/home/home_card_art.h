// The faces of the home screen's cards and header pill: the continue card, the
// daily puzzle card, the garden card, the bot card's box and texts and the
// coin pill. Each face paints one state into a given rectangle; the home
// screen sizes the cards, builds their widgets and says what they show.
#pragma once

#include "ui/theme/sizes.h"

#include <QRectF>
#include <QString>

#include <cstdint>

class QPainter;

namespace home {

struct ContinueFace {
    kit::TextStyle captionStyle, titleStyle, chapterStyle;
    QString caption, title, chapter;
};
// The texts' styles of a continue card; the face fills in the texts.
ContinueFace continueFace(const Sizes& sizes);
// The height the continue card's three lines take.
qreal continueTextHeight(const Sizes& sizes, const ContinueFace& face);
void paintContinueCard(QPainter& p, const QRectF& rect, const Sizes& sizes, const ContinueFace& face);

struct DailyFace {
    kit::TextStyle titleStyle, subStyle, badgeStyle;
    QString title, sub, play;
    bool done = false;
    bool playable = true;
    std::int64_t streak = 0;
};
DailyFace dailyFace(const Sizes& sizes);
void paintDailyCard(QPainter& p, const QRectF& rect, const Sizes& sizes, const DailyFace& face);

struct GardenFace {
    kit::TextStyle titleStyle, badgeStyle, nextStyle;
    QString title, stage, next;
    int stageReached = 0; // completed stages, 0..30
    int lanterns = 0;     // lit capsules toward the next stage
};
GardenFace gardenFace(const Sizes& sizes);
// Room around the garden card's body for its shadow.
QMarginsF gardenCardRoom(const Sizes& sizes);
void paintGardenCard(QPainter& p, const QRectF& rect, const Sizes& sizes, const GardenFace& face);

void paintBotCardBox(QPainter& p, const QRectF& rect);
void paintBotIcon(QPainter& p, const QRectF& rect, const Sizes& sizes);
// The bot card's two lines, one over the other, left-aligned.
void paintTwoLines(QPainter& p, const QRectF& rect, const QString& first, const kit::TextStyle& firstStyle,
                   const QString& second, const kit::TextStyle& secondStyle);

kit::TextStyle coinStyle(const Sizes& sizes);
qreal coinDiameter(const Sizes& sizes);
void paintCoinPill(QPainter& p, const QRectF& rect, const Sizes& sizes, const QString& text);

} // namespace home
