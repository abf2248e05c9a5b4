// Keyboard focus in the kit: Tab walks a screen's controls in reading order
// whatever order they were made in, a card that is up takes the keyboard on its
// first control, keeps Tab inside it and hands the keyboard back when it
// leaves, Enter and Space press, and the focus
// ring stands out at 3:1 or better, at least 2 px wide, in every look.
#include "ring_contrast.h"
#include "support.h"
#include "ui/kit/face_button.h"
#include "ui/kit/overlay.h"
#include "ui/kit/segmented_control.h"
#include "ui/kit/tab_navigation.h"
#include "ui/kit/toggle_switch.h"
#include "ui/theme/backdrop.h"
#include "ui/theme/candy_button.h"
#include "ui/theme/palette.h"

#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using namespace Qt::StringLiterals;

// The key goes to the native window, not to a widget, so Qt routes it to whatever holds the focus,
// as with a real keyboard. The window must have been shown first, or it has no handle to send to.
// Pending events run before the return, so a caller can read the new focus at once.
void press(QWidget& window, Qt::Key key, Qt::KeyboardModifiers modifiers = {})
{
    QTest::keyClick(window.windowHandle(), key, modifiers);
    QCoreApplication::processEvents();
}

// A window without a focus widget gives a placeholder that matches no control's name, so a lost
// focus fails as a readable mismatch instead of a null dereference.
QString held(QWidget& window)
{
    const QWidget* w = window.focusWidget();
    return w ? w->objectName() : QStringLiteral("<nothing>");
}

// The parent owns the button. The object name is what held() reports, so it has to be unique
// within a test.
FaceButton* button(const char* name, QRect at, QWidget* parent)
{
    auto* b = new FaceButton(
        at.size(), [](QPainter& p, const QRectF& r) { p.fillRect(r, Qt::darkBlue); }, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(at);
    return b;
}

class FocusTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        window.resize(400, 300);
        // Made in scrambled order; read as two rows, left to right.
        button("d", {210, 120, 80, 40}, &window);
        // Tops differ within a row on purpose: c starts at y 125 and d at 120, yet both are
        // centred on 140. Ordering by the top edge alone would visit d before c.
        button("a", {10, 10, 80, 40}, &window);
        button("c", {10, 125, 80, 30}, &window);
        button("b", {210, 14, 80, 40}, &window);
        window.show();
        window.activateWindow();
        // Keyboard focus belongs to the active window, so no key may be sent before activation has
        // arrived. The fatal assertion keeps the test body from running without it.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    // Declared before the window, so reduced motion is on before the window exists and is lifted
    // only after it is gone.
    uitest::ReduceMotionScope m_still{true};
    QWidget window;
};

TEST_F(FocusTest, TabFollowsReadingOrderAndWrapsBothWays)
{
    QStringList forward;
    // Five presses for four buttons: the fifth must wrap from d to a. Shift+Tab then has to cross
    // the same seam backwards.
    for (int i = 0; i < 5; ++i) {
        press(window, Qt::Key_Tab);
        forward << held(window);
    }
    EXPECT_EQ(forward, (QStringList{u"a"_s, u"b"_s, u"c"_s, u"d"_s, u"a"_s}));
    press(window, Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(held(window), QStringLiteral("d"));
}

TEST_F(FocusTest, ACardKeepsTabInsideAndHandsTheKeyboardBackWhenItLeaves)
{
    press(window, Qt::Key_Tab);
    // Two presses put the focus on b. Starting away from the first button lets the last check tell
    // a restored focus from one that merely went back to the start.
    press(window, Qt::Key_Tab);
    ASSERT_EQ(held(window), QStringLiteral("b"));
    auto* overlay = new kit::Overlay(&window);
    auto* panel = new QWidget;
    panel->resize(200, 100);
    button("yes", {10, 10, 80, 40}, panel);
    button("no", {100, 10, 80, 40}, panel);
    overlay->setPanel(panel);
    overlay->present();
    EXPECT_EQ(held(window), QStringLiteral("yes")); // the card's first control takes the keyboard as it comes
    QStringList stops;
    // Focus starts on yes, so four presses go round the two buttons twice. A leak would show as
    // one of the window's own names, a to d.
    for (int i = 0; i < 4; ++i) {
        press(window, Qt::Key_Tab);
        stops << held(window);
    }
    EXPECT_EQ(stops, (QStringList{u"no"_s, u"yes"_s, u"no"_s, u"yes"_s}));
    overlay->dismiss();
    QCoreApplication::processEvents();
    EXPECT_EQ(held(window), QStringLiteral("b"));
}

TEST_F(FocusTest, EnterAndSpacePressAButtonAndFlipASwitch)
{
    int presses = 0;
    QObject::connect(window.findChild<QAbstractButton*>(QStringLiteral("a")), &QAbstractButton::clicked,
                     [&] { ++presses; });
    auto* toggle = new ToggleSwitch(&window);
    toggle->setObjectName(QStringLiteral("toggle"));
    toggle->setGeometry(10, 200, 50, 30);
    // A child added to a window that is already visible stays hidden until it is shown itself, and
    // a hidden control cannot take the focus.
    toggle->show();
    int flips = 0;
    QObject::connect(toggle, &QAbstractButton::toggled, [&] { ++flips; });
    press(window, Qt::Key_Tab);
    press(window, Qt::Key_Return);
    press(window, Qt::Key_Space);
    EXPECT_EQ(presses, 2);
    // The switch lies below both rows, so it is four steps from a: b, c, d, toggle. The bound ends
    // the loop if the switch can't be reached, and the assertion after it reports that.
    for (int i = 0; i < 4 && held(window) != QStringLiteral("toggle"); ++i)
        press(window, Qt::Key_Tab);
    ASSERT_EQ(held(window), QStringLiteral("toggle"));
    press(window, Qt::Key_Space);
    // Key_Enter is the keypad's key and Key_Return, used on the button above, is the main one. Two
    // flips bring the switch back to its first state.
    press(window, Qt::Key_Enter);
    EXPECT_EQ(flips, 2);
}

TEST(FocusRing, StandsOutAtThreeToOneAndTwoPixelsWideInEveryLook)
{
    // Without animation the plain and the focused picture can differ by the focus alone, not by a
    // moment of movement between the two grabs.
    uitest::ReduceMotionScope still(true);
    for (Look look : looks::ALL) {
        // The look is set before the widgets are built, and the window, declared later, is
        // destroyed before the look is put back.
        uitest::LookScope scope(look);
        QWidget window;
        window.resize(420, 260);
        auto* backdrop = new PaintedBox(
            QSize(420, 260), [](QPainter& p, const QRectF& r) { theme::paintLookBackdrop(p, r); }, &window);
        // Created first, the backdrop lies beneath its later siblings, so each ring is measured
        // against the look's real background.
        backdrop->setGeometry(window.rect());
        auto* candy = new theme::CandyButton(&window);
        candy->setObjectName(QStringLiteral("candy"));
        candy->setTitle(QStringLiteral("Start"), kit::roundedStyle(16, kit::Weight::heavy));
        candy->setCandy({theme::color::accentGreen(), 16, false});
        candy->setGeometry(20, 20, 160, 56);
        auto* light = new theme::CandyButton(&window);
        light->setObjectName(QStringLiteral("light"));
        light->setCandy({QColor(255, 236, 180), 16, false});
        light->setGeometry(220, 20, 160, 56);
        auto* toggle = new ToggleSwitch(&window);
        toggle->setObjectName(QStringLiteral("toggle"));
        toggle->setTint(theme::color::gold());
        toggle->setChecked(true);
        toggle->setGeometry(20, 110, 50, 30);
        auto* segments = new SegmentedControl({QStringLiteral("One"), QStringLiteral("Two")}, 14, &window);
        segments->setObjectName(QStringLiteral("segments"));
        segments->setTint(theme::color::gold());
        segments->setSelected(0);
        segments->setGeometry(120, 110, 260, 40);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        const QImage plain = window.grab().toImage();
        for (QWidget* control : kit::tabChain(&window)) {
            // Qt ignores setFocus on a widget that already has the focus, so it is cleared first
            // to make sure a focus-in event arrives. The Tab reason makes it look like keyboard
            // focus to the control.
            control->clearFocus();
            control->setFocus(Qt::TabFocusReason);
            QCoreApplication::processEvents();
            const QImage focused = window.grab().toImage();
            // The grab covers the whole window, while a nested segment's position is relative to
            // its parent, so the corner is mapped to window coordinates.
            const QRect r(control->mapTo(&window, QPoint()), control->size());
            const int midY = r.center().y();
            const int midX = r.center().x();
            const std::string what = uitest::lookName(look).toStdString() + " " +
                                     control->objectName().toStdString() +
                                     (control->parentWidget() != &window ? " in segments" : "");
            EXPECT_GE(uitest::standingOut(focused, plain, {r.left(), midY}, {1, 0}, 6), 2) << what << " left";
            EXPECT_GE(uitest::standingOut(focused, plain, {r.right(), midY}, {-1, 0}, 6), 2)
                << what << " right";
            EXPECT_GE(uitest::standingOut(focused, plain, {midX, r.top()}, {0, 1}, 6), 2) << what << " top";
            // The four probes start at the middle of an edge and head inwards. QRect's right() and
            // bottom() are the last pixels inside: the candy button at y 20, 56 high, gives 75, so
            // these probes also begin on the control.
            EXPECT_GE(uitest::standingOut(focused, plain, {midX, r.bottom()}, {0, -1}, 6), 2)
                << what << " bottom";
            uitest::saveScreen(
                focused,
                QStringLiteral("focus_ring_%1_%2").arg(uitest::lookName(look), control->objectName()));
        }
    }
}

} // namespace
