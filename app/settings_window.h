// The separate settings window, opened from the menu (Settings…, Ctrl+,): the
// settings screen in a fixed 480 × 560 frame, without a "done" button (the
// window's own close control ends it), rebuilt on a language or look change
// like the main window's content — but with no settings sheet of its own.
// Escape and Ctrl+W close it; the application adds its Quit command so that
// Ctrl+Q quits from here as from the main window.
#pragma once

#include <QWidget>

struct AppContext;
class LocalizedRoot;

class SettingsWindow : public QWidget {
    Q_OBJECT
  public:
    static constexpr int WIDTH = 480;
    static constexpr int HEIGHT = 560;

    explicit SettingsWindow(AppContext& context, QWidget* parent = nullptr);
    LocalizedRoot* root() const { return m_root; }

  private:
    LocalizedRoot* m_root;
};
