// The main window: 760 × 900 by default, never smaller than its screen asks
// (nor larger than the display), holding the localized root around the root
// view. It comes to the front when it is shown — at start-up and whenever it
// is shown again — but never over another window of the game that the player
// is using at that moment.
#pragma once

#include <QMainWindow>

struct AppContext;
struct ScreenFactory;
class LocalizedRoot;

class MainWindow : public QMainWindow {
    Q_OBJECT
  public:
    static constexpr int DEFAULT_WIDTH = 760;
    static constexpr int DEFAULT_HEIGHT = 900;
    static constexpr int ACTIVATION_DELAY_MS = 200;

    MainWindow(AppContext& context, const ScreenFactory& screens, QWidget* parent = nullptr);
    LocalizedRoot* root() const { return m_root; }

    // Brings the window to the front unless another window of the game is active.
    void activateIfFree();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void fitMinimumSize();

    LocalizedRoot* m_root;
};
