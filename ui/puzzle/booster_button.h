// A booster's button: its symbol and name on a glossy square in the booster's
// colour, a red badge with the stock or a gold price tag, gold and a little
// larger while armed. A press buys one when none is owned (if the coins
// allow) and then arms or disarms it through the session.
#pragma once

#include "session/booster.h"
#include "ui/kit/button.h"
#include "ui/kit/face_cache.h"

#include <QPointer>

class GameSession;
class Progress;

namespace puzzle {

class BoosterButton : public kit::Button {
    Q_OBJECT

  public:
    BoosterButton(Booster booster, GameSession& session, Progress& progress, QWidget* parent = nullptr);

    Booster booster() const { return m_booster; }
    // Buys one when none is owned, then toggles the booster in the session.
    void buyOrArm();
    // Re-reads the session and the player's data.
    void refresh();
    bool armed() const;
    int faceRenders() const { return m_face.renders(); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }
    // Where the stock's badge or the price tag stands in the button, the armed face's growth included.
    QRectF badgeRect() const;

  protected:
    void paintFace(QPainter& painter, const QRectF& rect) override;

  private:
    QRectF faceRect(const QRectF& rect) const;
    // The badge's rectangle beside a face of its natural size.
    QRectF badgeBeside(const QRectF& face, long long owned) const;
    void paintBody(QPainter& painter, const QRectF& rect);
    void paintBadge(QPainter& painter, const QRectF& face, long long owned);
    // What the face shows: armed, the stock and the name.
    QString faceKey() const;

    Booster m_booster;
    QPointer<GameSession> m_session;
    Progress& m_progress;
    kit::FaceCache m_face;
    QString m_shown; // the face key, state and opacity last shown
};

} // namespace puzzle
