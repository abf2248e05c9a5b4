// Checks that a shown screen is laid out whole: the texts it draws as it is painted, widgets that
// reach outside the part of the window they can show in, texts drawn beyond their box and texts
// of one layer that run into each other. Each check lists its faults, named by widget, so a
// failing test says what to look at.
#pragma once

#include <QBrush>
#include <QFont>
#include <QImage>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <vector>

namespace uitest {

// A text drawn while a screen was painted, placed in the screen's coordinates.
struct PlacedText {
    QString text;
    QString widget; // object name or class of the widget that drew it
    const QWidget* source = nullptr;
    QRectF box; // the area it takes, in screen coordinates
    QFont font;
    QBrush brush;
    bool cut = false;
    bool onSurface = false;
};

// Paints the screen into an image (texts painted when `withTexts`) and lists every text drawn.
QImage paint(QWidget& screen, bool withTexts, std::vector<PlacedText>* texts = nullptr);

// A widget's name for messages: object name, else class name, with its parent's.
QString describe(const QWidget* widget);

// Visible widgets that reach outside the part of `root` they can show in (a scroll area's content
// may run on downward, never sideways).
QStringList widgetsOutside(const QWidget& root);

// Texts drawn beyond their box; with `faceCaptions` false, not those drawn into the cached pictures
// of glossy faces.
QStringList cutTexts(QWidget& root, bool faceCaptions = true);

// Texts of one layer that run into each other; a card's texts may stand over the screen's.
QStringList overlappingTexts(QWidget& root);

// All three, each fault once: empty when the screen shows whole.
QStringList layoutFaults(QWidget& root, bool faceCaptions = true);

// The faults one per line, for a failure message.
std::string listed(const QStringList& faults);

} // namespace uitest
