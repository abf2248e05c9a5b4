// The keyboard's way back from a layer laid over a screen (a card, a sheet):
// the control that held it when the layer came forward, and whether it showed
// its ring, so the keyboard returns there when the layer leaves. Where that
// control has gone meanwhile (its screen was rebuilt), the keyboard goes to
// the primary control of the layer then in front, else to the layer's host, so
// it never rests on nothing.
#pragma once

#include <QPointer>
#include <QWidget>

namespace kit {

class KeyboardReturn {
  public:
    // Notes the control holding the keyboard in `layer`'s window, unless it lies inside `layer`.
    void remember(QWidget* layer);
    // Whether the player was moving with the keyboard then: the control noted showed its focus ring.
    bool ringShown() const { return m_ringShown; }
    QWidget* control() const { return m_control; }
    // Whether that control held focus that came from the keyboard (kit::keyboardFocused).
    bool fromKeyboard() const { return m_keyboardFocused; }
    // Hands the keyboard back as `layer` leaves, unless something outside it has taken the keyboard.
    void giveBack(QWidget* layer);

  private:
    QPointer<QWidget> m_control;
    bool m_keyboardFocused = false;
    bool m_ringShown = false;
};

} // namespace kit
