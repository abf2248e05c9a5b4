// The header row of the block-placing screen: the home, help and bot buttons, the title of the mode on a
// blue glossy badge and the player's coins. When the row is too narrow for the title it leaves the title
// out rather than squeezing it. The buttons only report clicks; the screen calls the session.
#pragma once

#include "ui/kit/face_cache.h"

#include <QWidget>

namespace controls {
class CoinPill;
class RoundButton;
} // namespace controls

namespace blocks {

class EndlessHeader : public QWidget {
    Q_OBJECT

  public:
    explicit EndlessHeader(QWidget* parent = nullptr);

    controls::RoundButton* homeButton() const { return m_home; }
    controls::RoundButton* helpButton() const { return m_help; }
    // The bot button in force: "play" while the bot is off, "stop" while it plays.
    controls::RoundButton* botButton() const;
    controls::CoinPill* coinPill() const { return m_coins; }

    void setTitle(const QString& title);
    void setBotOn(bool on);
    void setCoins(long long coins);
    bool titleShown() const { return m_titleShown; }
    QRectF titleRect() const { return m_titleRect; }

    // Re-reads the look's sizes.
    void refreshLook();

    int heightHint() const;
    QSize sizeHint() const override;

  Q_SIGNALS:
    void botClicked();

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    QSizeF titleSize() const;
    void place();

    controls::RoundButton* m_home = nullptr;
    controls::RoundButton* m_help = nullptr;
    controls::RoundButton* m_watch = nullptr;
    controls::RoundButton* m_stop = nullptr;
    controls::CoinPill* m_coins = nullptr;
    QString m_title;
    bool m_botOn = false;
    bool m_titleShown = true;
    QRectF m_titleRect;
    kit::FaceCache m_titleFace;
};

} // namespace blocks
