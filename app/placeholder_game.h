// A plain stand-in for the puzzle game screen, used while the game view is not
// part of the build: it names the level and leads back home.
#pragma once

#include <QWidget>

#include <functional>

struct AppContext;
class GameSession;

class PlaceholderGame : public QWidget {
    Q_OBJECT
  public:
    PlaceholderGame(AppContext& context, GameSession& session, std::function<void()> onClose,
                    std::function<void()> onNext, QWidget* parent = nullptr);

  protected:
    void paintEvent(QPaintEvent* event) override;
};
