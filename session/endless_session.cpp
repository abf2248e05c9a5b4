// EndlessSession set-up, publishing and the life of a run on screen.
#include "session/endless_session.h"

#include "session/progress.h"

EndlessSession::EndlessSession(Flavour flavour, Services services, std::function<void()> onClose,
                               std::function<void()> onNext, QObject* parent)
    : QObject(parent), m_flavour(flavour), m_services(std::move(services)), m_onClose(std::move(onClose)),
      m_onNext(std::move(onNext))
{
    m_game = startingGame();
}

EndlessSession::~EndlessSession() = default;

EndlessGame EndlessSession::startingGame()
{
    if (m_flavour.level)
        return EndlessGame::newAdventure(AdventureLevel::generate(*m_flavour.level));
    return EndlessGame::newGame(m_services.randomSeed());
}

int EndlessSession::starsFor(std::int64_t, std::int64_t) { return 1; }
std::int64_t EndlessSession::measuredBest() const { return 0; }
bool EndlessSession::reviveOffered() const { return false; }
bool EndlessSession::reviveAffordable() const { return false; }
void EndlessSession::appear() {}
void EndlessSession::disappear() {}
void EndlessSession::close() {}
void EndlessSession::openHelp() {}
void EndlessSession::closeHelp() {}
void EndlessSession::toggleBot() {}
void EndlessSession::stopBotAndRestore() {}
void EndlessSession::replay() {}
void EndlessSession::revive() {}
void EndlessSession::setBoardFrame(const QRectF&) {}
void EndlessSession::setSlotFrame(int, const QRectF&) {}
void EndlessSession::dragChanged(int, QPointF) {}
void EndlessSession::dragEnded(int, QPointF, double) {}
std::optional<std::pair<int, int>> EndlessSession::snapTarget(const EndlessPiece&, QPointF, double) const
{
    return std::nullopt;
}
void EndlessSession::drop(int, QPointF, double) {}
void EndlessSession::toggleBooster(Booster) {}
void EndlessSession::boardTapped(QPointF, int, double) {}
void EndlessSession::useBooster(int, int) {}
