// Cards drawn ahead, a part a step.
#include "ui/puzzle/card_warmup.h"

#include "ui/kit/draw_ahead.h"
#include "ui/puzzle/star_row.h"
#include "ui/theme/card_panel.h"

#include <QLayout>
#include <QPainter>
#include <QWidget>
#include <cmath>

namespace puzzle {

struct CardWarmup::Run {
    QPointer<QObject> owner;
    std::vector<Builder> builders;
    int width = 0;
    qreal ratio = 1;
    bool soon = false;
    std::size_t nextCard = 0;
    // Never shown: a card in it lays out as in the overlay, not as a window. It goes with the owner, so no
    // card of a screen gone outlives it waiting for its steps to be dropped.
    QPointer<QWidget> stage;
    QWidget* card = nullptr;
    // The card and everything in it, painted in this order; the card's panel casts its shadow a step ahead of
    // its body, as the first shadow of a pixel ratio is as costly as the rest of the panel.
    struct Part {
        QPointer<QWidget> widget;
        bool shadowOnly = false;
    };
    std::vector<Part> parts;
    std::size_t nextPart = 0;
    QImage scratch;

    ~Run() { delete stage; }
};

namespace {

// Lays the card out as its overlay will: `width` wide and as tall as it asks at that width.
void layOut(QWidget& card, int width)
{
    const int height = card.heightForWidth(width) > 0 ? card.heightForWidth(width) : card.sizeHint().height();
    card.resize(width, height);
    if (QLayout* layout = card.layout())
        layout->activate();
}

// Paints the part alone, without its children, on the scratch picture's pixels at its top left.
void paintPart(QWidget& part, bool shadowOnly, QImage& scratch, qreal ratio)
{
    if (part.width() <= 0 || part.height() <= 0)
        return;
    // The panel's body goes straight to where cards share it, not through the scratch picture as well.
    if (qobject_cast<theme::CardPanel*>(&part)) {
        if (shadowOnly)
            theme::CardPanel::drawShadowAhead(part.size(), ratio);
        else
            theme::CardPanel::drawAhead(part.size(), ratio);
        return;
    }
    // A star row shows nothing until its stars come: its stars' pictures are drawn for it.
    if (auto* row = qobject_cast<StarRow*>(&part))
        row->drawAhead(ratio);
    part.render(&scratch, QPoint(), QRegion(), QWidget::RenderFlags());
}

} // namespace

void CardWarmup::start(QObject* owner, std::vector<Builder> builders, int width, qreal ratio, bool soon)
{
    if (builders.empty())
        return;
    auto run = std::make_shared<Run>();
    run->owner = owner;
    run->builders = std::move(builders);
    run->width = width;
    run->ratio = ratio;
    run->soon = soon;
    run->stage = new QWidget;
    QObject::connect(owner, &QObject::destroyed, run->stage, [stage = run->stage] { delete stage; });
    kit::DrawAhead::shared().add(
        owner, [run] { step(run); }, soon);
}

void CardWarmup::step(const std::shared_ptr<Run>& run)
{
    if (!run->card) {
        run->card = run->builders[run->nextCard++]();
        run->card->setParent(run->stage);
        layOut(*run->card, run->width);
        run->parts = {{run->card, true}, {run->card, false}};
        for (QWidget* part : run->card->findChildren<QWidget*>())
            run->parts.push_back({part, false});
        run->nextPart = 0;
        const QSize pixels(int(std::ceil(run->card->width() * run->ratio)),
                           int(std::ceil(run->card->height() * run->ratio)));
        if (run->scratch.width() < pixels.width() || run->scratch.height() < pixels.height())
            run->scratch = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        run->scratch.setDevicePixelRatio(run->ratio);
    } else if (const Run::Part part = run->parts[run->nextPart++]; part.widget) {
        paintPart(*part.widget, part.shadowOnly, run->scratch, run->ratio);
    }
    if (run->nextPart == run->parts.size()) {
        delete run->card;
        run->card = nullptr;
    }
    if ((run->card || run->nextCard < run->builders.size()) && run->owner)
        kit::DrawAhead::shared().add(
            run->owner, [run] { step(run); }, run->soon);
}

} // namespace puzzle
