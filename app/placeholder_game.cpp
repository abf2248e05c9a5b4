// The stand-in game screen.
#include "app/placeholder_game.h"

#include "app/home_cards.h"
#include "app/home_style.h"
#include "session/game_session.h"
#include "session/localization.h"
#include "ui/kit/text_label.h"
#include "ui/theme/backdrop.h"
#include "ui/theme/candy_button.h"
#include "ui/theme/palette.h"

#include <QPainter>
#include <QVBoxLayout>

// Lays out a close button and a title over a painted backdrop. The session is read once, during
// construction, so the title stays fixed for this widget's life; a click on the button hands
// control back through onClose.
PlaceholderGame::PlaceholderGame(AppContext&, GameSession& session, std::function<void()> onClose,
                                 std::function<void()>, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("game"));
    const Sizes s = Sizes::current();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 24);
    auto* close = home::roundButton(s, "xmark", l10n::qtr("close"), theme::color::accentPink(), this);
    close->setObjectName(QStringLiteral("gameClose"));
    // The callback is captured by value because the parameter is gone by the time of a click.
    connect(close, &QAbstractButton::clicked, this, [onClose] { onClose(); });
    column->addWidget(close, 0, Qt::AlignLeft);
    column->addStretch(1);
    const QString title = session.isDaily() ? l10n::qtr("daily") : l10n::qtr("levelN", {session.number()});
    column->addWidget(new kit::TextLabel(title, roundedStyle(s.font(32), kit::Weight::heavy), this));
    // Stretches of 1 and 2 split the spare height: of 300 pixels, 100 go above the title and 200
    // below.
    column->addStretch(2);
}

void PlaceholderGame::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    theme::paintLookBackdropCached(p, QRectF(rect()));
}
