// The screen of the block-placing game in its three flavours (classic run, daily run, Adventure level),
// over one EndlessSession. It stacks, back to front: the flavour's backdrop; the play area (header, the
// score or goal strip, the board, the tray and the booster bar or the bot's banner) in one column or two;
// the floating piece and the score popup; the cards; and the bot's end banner. Sizes come from
// endless_layout once per resize; the board and tray frames found there are what the drag and the bot
// measure against. Input becomes session operations; the screen repaints on the session's signals and
// changes no game state itself.
//
// endless_view.cpp builds and lays out the screen and routes input; endless_view_refresh.cpp brings it in
// line with the session.
#pragma once

#include "session/endless_session.h"
#include "ui/blocks/endless_layout.h"

#include <QPointer>
#include <QWidget>
#include <array>
#include <functional>

class AppSettings;
class BotSettings;
class Progress;
class QGraphicsBlurEffect;

namespace theme {
class ArtBackdrop;
}

namespace blocks {

class EndlessBoardView;
class EndlessBoosterBar;
class EndlessBotBanner;
class EndlessBotEndBanner;
class EndlessFloatLayer;
class EndlessGoalStrip;
class EndlessHeader;
class EndlessOverlay;
class EndlessScoreStrip;
class EndlessTraySlot;

class EndlessView : public QWidget {
    Q_OBJECT

  public:
    using Services = PlayServices;

    // onNext goes on to the next Adventure level (empty for classic and daily runs).
    EndlessView(EndlessSession& session, std::function<void()> onNext, Services services,
                QWidget* parent = nullptr);
    ~EndlessView() override;

    EndlessSession& session() const { return *m_session; }
    EndlessHeader* header() const { return m_header; }
    EndlessBoardView* board() const { return m_board; }
    EndlessTraySlot* slot(int index) const { return m_slots[std::size_t(index)]; }
    EndlessBoosterBar* boosterBar() const { return m_boosters; }
    EndlessBotBanner* botBanner() const { return m_botBanner; }
    EndlessBotEndBanner* botEndBanner() const { return m_botEnd; }
    EndlessFloatLayer* floatLayer() const { return m_float; }
    EndlessOverlay* overlay() const { return m_overlay; }
    const Metrics& metrics() const { return m_metrics; }
    const Arrangement& arrangement() const { return m_arrangement; }

    bool playAreaBlurred() const;
    // Whether the board and tray take the pointer now, and whether the header and bottom bar do.
    bool boardLive() const;
    bool barsLive() const;

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    // endless_view.cpp
    void build();
    void wireInput();
    void wireSession();
    void relayout();
    void placeBotEnd();
    PartSizes partSizes() const;
    void placeParts();
    void reportFrames();
    QPointF toScreen(const QWidget* widget, QPointF local) const;

    // endless_view_refresh.cpp
    void refreshAll();
    void refreshGame();
    void refreshHud();
    void refreshTray();
    void refreshDrag();
    void refreshPreview();
    void refreshBottomBar();
    void refreshBurst();
    void refreshPopup();
    void refreshInert();
    void refreshHelpCard();
    void refreshEndCard();
    void refreshBotEnd();
    QWidget* buildEndCard();

    QPointer<EndlessSession> m_session;
    std::function<void()> m_onNext;
    Services m_services;

    theme::ArtBackdrop* m_backdrop = nullptr;
    QWidget* m_core = nullptr; // strip, board and tray: blurred and inert together
    EndlessHeader* m_header = nullptr;
    EndlessScoreStrip* m_scoreStrip = nullptr;
    EndlessGoalStrip* m_goalStrip = nullptr;
    EndlessBoardView* m_board = nullptr;
    std::array<EndlessTraySlot*, 3> m_slots{};
    EndlessBoosterBar* m_boosters = nullptr;
    EndlessBotBanner* m_botBanner = nullptr;
    EndlessFloatLayer* m_float = nullptr;
    EndlessOverlay* m_overlay = nullptr;
    EndlessBotEndBanner* m_botEnd = nullptr;
    std::array<QGraphicsBlurEffect*, 3> m_blurs{}; // core, header, bottom bar

    Metrics m_metrics;
    Arrangement m_arrangement;
    QString m_endCardKey;
    bool m_appeared = false;
};

} // namespace blocks
