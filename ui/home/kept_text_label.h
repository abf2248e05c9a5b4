// A one-line text of home's header (the title, the star count) that keeps its picture, as the cards do:
// its heavy glyphs are filled as outlines, costly on a high-density screen, and home is drawn whole each
// time it fades in or out around another screen.
#pragma once

#include "ui/kit/face_cache.h"
#include "ui/kit/text_label.h"

#include <QString>

namespace home {

class KeptTextLabel : public kit::TextLabel {
    Q_OBJECT
  public:
    // `sharedKey`, as a card's: everything it shows, so a home built again finds the picture.
    KeptTextLabel(const QString& text, const kit::TextStyle& style, Qt::Alignment alignment,
                  QString sharedKey, QWidget* parent = nullptr);
    // Drawings of the text so far.
    int faceRenders() const { return m_face.renders(); }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QString m_shared;
    kit::FaceCache m_face;
};

} // namespace home
